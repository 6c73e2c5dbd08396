#include "settings/settings_file.h"
#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class SenderProfileTest : public FormTest {
 protected:
  // The boxes as the first start leaves them.
  void SetStartBoxes() {
    for (TextBox& box : form.sender_sizes.InOrder()) box.text = u"15";
    const char16_t* sizes[] = {u"30", u"15", u"15", u"15", u"20", u"20"};
    for (std::size_t i = 0; i < form.destination_sizes.size(); ++i) form.destination_sizes[i].text = sizes[i];
    form.face_name = kGothicFace;
  }

  std::vector<std::u16string> ProfileBoxes() {
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < 4; ++i) {
      texts.push_back(form.sender[i].text);
      texts.push_back(form.sender_sizes[i].text);
    }
    for (const TextBox& box : form.destination_sizes.InOrder()) texts.push_back(box.text);
    return texts;
  }

  void FillEveryProfileBox(const std::u16string& text) {
    for (TextBox& box : form.sender.InOrder()) box.text = text;
    for (TextBox& box : form.sender_sizes.InOrder()) box.text = text;
    for (TextBox& box : form.destination_sizes.InOrder()) box.text = text;
  }
};

TEST_F(SenderProfileTest, RegisterThenRecallGivesBackEveryBoxExactly) {
  SetStartBoxes();
  WriteSettingsFile(settings(), FirstRunItems());
  form.sender.postal_code.text = u"１２３－４５６７";
  form.sender.telephone.text = u"";
  form.sender.address.text = u"東京都千代田区①丁目\r\n㈱髙島ビル, 3F\r\n\"受付\" 気付";
  form.sender.name.text = u"髙橋　太郎";
  form.sender_sizes.telephone.text = u"";
  form.sender_sizes.address.text = u"abc";  // not a size: stored as it stands, no check runs
  form.destination_sizes.item_name.text = u" 12 ";
  const std::vector<std::u16string> registered = ProfileBoxes();

  form.RegisterSender();
  EXPECT_EQ(CountOf(ReadBytes(settings()), "\r\n"), 7);  // a three-line address adds two lines

  FillEveryProfileBox(u"other");
  form.face_name = u"other";
  form.RecallSender();
  EXPECT_EQ(ProfileBoxes(), registered);
  EXPECT_EQ(form.face_name, kGothicFace);
}

TEST_F(SenderProfileTest, RegisteringOnTheFirstRunFileKeepsLinesOneAndTwo) {
  SetStartBoxes();
  WriteSettingsFile(settings(), FirstRunItems());
  form.sender.address.text = u"一行目\r\n二行目";
  form.RegisterSender();
  const std::string bytes = ReadBytes(settings());
  EXPECT_EQ(bytes, "\"\"\r\n\"\"\r\n\"" + kGothicBytes +
                       "\"\r\n\"\",\"15\",\"\",\"15\",\"\x88\xea\x8d\x73\x96\xda\r\n\x93\xf1\x8d\x73\x96\xda\","
                       "\"15\",\"\",\"15\"\r\n\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n");
  EXPECT_EQ(CountOf(bytes, "\r\n"), 6);

  form.sender.address.text.clear();
  form.RecallSender();
  EXPECT_EQ(form.sender.address.text, u"一行目\r\n二行目");
}

TEST_F(SenderProfileTest, RegisteringCompletesAFileOfTwoItems) {
  SetStartBoxes();
  form.face_name = kMinchoFace;
  form.sender.name.text = u"山田";
  WriteBytes(settings(), "\"Office, 2F\"\r\n\" 28\"\r\n");
  form.RegisterSender();
  SettingsItems expected = FirstRunItems();
  expected[0] = u"Office, 2F";
  expected[1] = u" 28";
  expected[2] = kMinchoFace;
  expected[9] = u"山田";
  EXPECT_EQ(ReadSettingsItems(settings(), kSettingsItemCount), expected);
  EXPECT_EQ(ReadBytes(settings()).substr(0, 22), "\"Office, 2F\"\r\n\" 28\"\r\n\"");
}

TEST_F(SenderProfileTest, AnUnstorableCharacterWritesNothingAndMarksItsBox) {
  struct Case {
    TextBox* box;
    std::u16string text;
  };
  const Case cases[] = {{&form.sender.name, u"山田😀商店"},
                        {&form.sender.address, u"東京〜大阪"},
                        {&form.sender_sizes.telephone, u"1\u00bd"},
                        {&form.destination_sizes.delivery_date, u"\u2460\u2461\u24ea"}};
  for (const Case& c : cases) {
    SetStartBoxes();
    for (TextBox* box : {&form.sender.postal_code, &form.sender.telephone, &form.sender.address, &form.sender.name})
      box->text.clear();
    const FileState before = PlaceFile(settings(), FirstRunBytes());
    c.box->text = c.text;
    EXPECT_THROW(form.RegisterSender(), UnencodableItem);
    EXPECT_EQ(StateOf(settings()), before);
    int marked = 0;
    for (AddressFields<TextBox>* group : {&form.sender, &form.sender_sizes})
      for (TextBox& box : group->InOrder()) marked += box.back_colour == colour::kErrorColor;
    for (TextBox& box : form.destination_sizes.InOrder()) marked += box.back_colour == colour::kErrorColor;
    EXPECT_EQ(c.box->back_colour, colour::kErrorColor);
    EXPECT_EQ(marked, 1);
    c.box->back_colour = colour::kWindowBackground;
  }
}

TEST_F(SenderProfileTest, RecallSelectsTheStoredFontButton) {
  SetStartBoxes();
  SettingsItems items = FirstRunItems();
  items[2] = kMinchoFace;
  WriteSettingsFile(settings(), items);
  const FileState before = PlaceFile(settings(), ReadBytes(settings()));
  form.face[0].value = true;

  form.RecallSender();
  EXPECT_TRUE(form.face[1].value);
  EXPECT_FALSE(form.face[0].value);
  EXPECT_EQ(form.face_choice, 1);
  EXPECT_EQ(form.preview.sender_name.font_face, kMinchoFace);
  EXPECT_EQ(form.sender.postal_code.font_face, kMinchoFace);
  // The nested font choice rewrote the file with the same items.
  EXPECT_EQ(ReadBytes(settings()), before.bytes);
  EXPECT_NE(StateOf(settings()).modified, before.modified);

  // With its button already chosen, recall runs no font choice and leaves the file alone.
  const FileState chosen = PlaceFile(settings(), before.bytes);
  form.RecallSender();
  EXPECT_EQ(StateOf(settings()), chosen);
}

TEST_F(SenderProfileTest, RecallOfAnotherFaceNameAppliesItAndKeepsTheButtons) {
  SetStartBoxes();
  SettingsItems items = FirstRunItems();
  items[2] = u"IPAexGothic";
  WriteSettingsFile(settings(), items);
  const FileState written = PlaceFile(settings(), ReadBytes(settings()));
  form.face[0].value = true;
  form.face_choice = 0;

  form.RecallSender();
  EXPECT_EQ(form.face_name, u"IPAexGothic");
  EXPECT_TRUE(form.face[0].value);
  EXPECT_FALSE(form.face[1].value);
  EXPECT_EQ(form.preview.destination_postal_code[0].font_face, u"IPAexGothic");
  EXPECT_EQ(form.item_name.font_face, u"IPAexGothic");
  EXPECT_EQ(StateOf(settings()), written);
}

// Recall and every writer but registering need all 17 items: on a short file they stop
// before writing, and the file keeps its bytes and its time.
TEST_F(SenderProfileTest, AShortFileStopsRecallAndFontChoiceUntouched) {
  SetStartBoxes();
  form.sender.postal_code.text = u"100-0001";
  const FileState before = PlaceFile(settings(), ShortFileBytes());
  auto code_of = [](auto&& action) {
    try {
      action();
    } catch (const Failure& failure) {
      return failure.code();
    }
    return FailureCode::InvalidArgument;
  };

  EXPECT_EQ(code_of([&] { form.RecallSender(); }), FailureCode::PastEndOfFile);
  EXPECT_EQ(form.sender.postal_code.text, u"100-0001");
  EXPECT_EQ(StateOf(settings()), before);

  EXPECT_EQ(code_of([&] { form.ChooseFace(1); }), FailureCode::PastEndOfFile);
  EXPECT_EQ(form.face_name, kMinchoFace);  // the window changed before the file was read
  EXPECT_EQ(StateOf(settings()), before);

  std::filesystem::remove(settings());
  EXPECT_EQ(code_of([&] { form.RegisterSender(); }), FailureCode::FileNotFound);
  EXPECT_EQ(code_of([&] { form.RecallSender(); }), FailureCode::FileNotFound);
  EXPECT_EQ(code_of([&] { form.ChooseFace(0); }), FailureCode::FileNotFound);
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

}  // namespace
}  // namespace hakobune::testing
