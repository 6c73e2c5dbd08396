# The release's version and date are written once, in the newest entry of debian/changelog;
# the program's --version, the metainfo, the manual pages and the package take them from
# there, and dpkg-buildpackage dates every file of the package by the same entry.
#   HAKOBUNE_RELEASE_VERSION  the upstream version, without the Debian revision: 1.0.0
#   HAKOBUNE_RELEASE_DATE     the entry's day as ISO 8601: 2026-12-13
file(READ ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog changelog)
string(REGEX MATCH "^[a-z0-9][a-z0-9.+-]* \\(([0-9][0-9.]*)(-[0-9A-Za-z.+~]+)?\\)" heading "${changelog}")
if(NOT heading)
  message(FATAL_ERROR "debian/changelog: the first line names no version such as 'hakobune-okurijo (1.0.0-1)'")
endif()
set(HAKOBUNE_RELEASE_VERSION ${CMAKE_MATCH_1})
# The first trailer line belongs to the newest entry: " -- Name <address>  Sun, 13 Dec 2026 00:00:00 +0000".
string(REGEX MATCH "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) " trailer
       "${changelog}")
if(NOT trailer)
  message(FATAL_ERROR "debian/changelog: the newest entry has no ' -- name <address>  date' line")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
  message(FATAL_ERROR "debian/changelog: '${CMAKE_MATCH_2}' is not a month")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH ${CMAKE_MATCH_1} day_digits)
set(day ${CMAKE_MATCH_1})
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(HAKOBUNE_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})
unset(changelog)
unset(heading)
unset(trailer)
# A new entry in the changelog configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
