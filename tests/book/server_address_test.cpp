// The URL of an office's book server: the forms libpq writes, and what is refused (above
// all a password, which is never to be typed where others can read it).
#include <gtest/gtest.h>

#include "book/server_address.h"

namespace hakobune {
namespace {

TEST(ServerAddress, TheFormsLibpqWritesAreRead) {
  const struct {
    const char* url;
    ServerAddress address;
  } kCases[] = {
      {"postgresql://desk@db.office:5433/okurisaki", {"desk", "db.office", "5433", "okurisaki", ""}},
      {"postgres://desk@db.office/okurisaki", {"desk", "db.office", "", "okurisaki", ""}},
      {"postgresql://db.office/okurisaki?sslmode=require", {"", "db.office", "", "okurisaki", "require"}},
      {"postgresql://desk@%2Ftmp%2Fpg%20socket/book", {"desk", "/tmp/pg socket", "", "book", ""}},
      {"postgresql://desk@/book?host=/run/postgresql", {"desk", "/run/postgresql", "", "book", ""}},
      {"postgresql://%E5%B1%B1%E7%94%B0@[::1]:5432/book", {"山田", "::1", "5432", "book", ""}},
      // The schema as written: capitals, spaces, quotes and dots are part of its name.
      {"postgresql://desk@db/book?schema=Office%20%22A%22.2&sslmode=require",
       {"desk", "db", "", "book", "require", "Office \"A\".2"}},
      {"postgresql://desk@db/book?schema=%E4%BA%8B%E5%8B%99%E6%89%80", {"desk", "db", "", "book", "", "事務所"}},
      // 63 bytes, all the server keeps.
      {"postgresql://desk@db/book?schema=事務所事務所事務所事務所事務所事務所事務所",
       {"desk", "db", "", "book", "", "事務所事務所事務所事務所事務所事務所事務所"}},
  };
  for (const auto& test : kCases) {
    const ParsedAddress parsed = ParseServerAddress(test.url);
    ASSERT_TRUE(parsed.address) << test.url;
    EXPECT_EQ(*parsed.address, test.address) << test.url;
  }
  EXPECT_EQ(ShownPlace({"desk", "db.office", "5433", "okurisaki", ""}), "db.office/okurisaki/public");
  EXPECT_EQ(ShownPlace({"desk", "", "", "okurisaki", "", "Desk C"}), "localhost/okurisaki/Desk C");
}

TEST(ServerAddress, WhatCannotBeUsedIsRefusedWithItsReason) {
  const struct {
    const char* url;
    AddressProblem problem;
  } kCases[] = {
      {"postgresql://desk:secret@db.office/book", AddressProblem::kHoldsPassword},
      {"postgresql://desk@db.office/book?password=secret", AddressProblem::kHoldsPassword},
      {"mysql://desk@db.office/book", AddressProblem::kNotPostgresql},
      {"/home/desk/okurisaki.sqlite", AddressProblem::kNotPostgresql},
      {"postgresql://desk@db.office", AddressProblem::kNoDatabase},
      {"postgresql://desk@db.office/", AddressProblem::kNoDatabase},
      {"postgresql://desk@db.office:0/book", AddressProblem::kBadPort},
      {"postgresql://desk@db.office:65536/book", AddressProblem::kBadPort},
      {"postgresql://desk@db.office:54x/book", AddressProblem::kBadPort},
      {"postgresql://desk@db%2/book", AddressProblem::kBadEncoding},
      {"postgresql://desk@db.office/book?options=-c%20x", AddressProblem::kUnknownParameter},
      // The value goes into libpq's settings: only its own words.
      {"postgresql://desk@db.office/book?sslmode=disable%20host=evil", AddressProblem::kUnknownParameter},
      // The server would cut a longer name to 63 bytes, a schema other than the one named.
      {"postgresql://desk@db/book?schema=", AddressProblem::kBadSchema},
      {"postgresql://desk@db/book?schema=a%00b", AddressProblem::kBadSchema},
      {"postgresql://desk@db/book?schema=%FF", AddressProblem::kBadSchema},
      {"postgresql://desk@db/book?schema=abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl",
       AddressProblem::kBadSchema},
  };
  for (const auto& test : kCases) {
    const ParsedAddress parsed = ParseServerAddress(test.url);
    EXPECT_FALSE(parsed.address) << test.url;
    EXPECT_EQ(parsed.problem, test.problem) << test.url;
  }
}

}  // namespace
}  // namespace hakobune
