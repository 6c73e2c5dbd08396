// The characters without a glyph, as the form asks for them: about everything the waybill
// prints, in the face it prints in, after either check and after a change of face. The
// fonts' real answers are tested in tests/printing_cups and tests/without_ipamj; here a
// stand-in lacks characters in one face only, which no two installed faces differ in.
#include <map>
#include <string>
#include <vector>

#include "book/destination_transfer.h"
#include "settings/settings_file.h"
#include "settings/settings_test_support.h"
#include "support/unicode_text.h"
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

class FacesLacking : public GlyphCoverage {
 public:
  std::u32string CharactersWithoutGlyph(const std::u16string& face, const std::u16string& text) override {
    asked.push_back(text);
    std::u32string missing;
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = NextCodePoint(text, i);
      if (lacking[face].find(c) != std::u32string::npos && missing.find(c) == std::u32string::npos)
        missing.push_back(c);
    }
    return missing;
  }

  std::map<std::u16string, std::u32string> lacking;
  std::vector<std::u16string> asked;
};

class GlyphCheckTest : public CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    WriteSettingsFile(settings(), FirstRunItems());
    coverage.lacking[kMinchoFace] = U"𠮷髙";
    form.glyph_coverage = &coverage;
  }

  FacesLacking coverage;
};

TEST_F(GlyphCheckTest, EveryPrintedCaptionInTheWindowsFaceAfterEitherCheckAndAChangeOfFace) {
  form.destination.name.text = u"髙田";
  form.sender.address.text = u"𠮷野町";
  form.CheckDestination();
  EXPECT_EQ(form.characters_without_glyph, U"");  // the Gothic face lacks neither

  form.ChooseFace(1);  // no new check: the preview already shows them in Mincho
  EXPECT_EQ(form.characters_without_glyph, U"髙");
  form.CheckSender();  // the destination's 髙 still prints too
  EXPECT_EQ(form.characters_without_glyph, U"髙𠮷");
  // Asked of every caption printed, both blocks' and the item's.
  EXPECT_NE(coverage.asked.back().find(u"髙田"), std::u16string::npos);
  EXPECT_NE(coverage.asked.back().find(u"𠮷野町"), std::u16string::npos);
  EXPECT_NE(coverage.asked.back().find(u"書籍"), std::u16string::npos);

  form.ChooseFace(0);
  EXPECT_EQ(form.characters_without_glyph, U"");
}

TEST_F(GlyphCheckTest, AnEntryUsedFromTheBookIsAskedAboutAsTheCheckButtonDoes) {
  form.ChooseFace(1);
  BookEntry entry;
  entry.name = u"𠮷田";
  entry.address = u"東京都";
  UseEntry(form, entry);
  EXPECT_EQ(form.preview.destination_name.caption, u"𠮷田");
  EXPECT_EQ(form.characters_without_glyph, U"𠮷");
}

}  // namespace
}  // namespace hakobune::testing
