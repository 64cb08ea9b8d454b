// Translated labels: the text of a key on the object's label, formatted, capitalised and refreshed
// when the language changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "storage/language/ElementLanguage.h"
#include "storage/language/LanguageManager.h"
#include "tests/storage/StorageTest.h"

namespace {

using namespace Kovalt::Language;
using thornvale::test::StorageTest;

// Shows translated text on labels and checks when it is refreshed. SetUp packs a small language
// database and makes the LanguageManager, Label builds an object with a text label and a
// translating component, and Frame runs one frame so that the component starts. From then on the
// label changes when the language changes or when a setter refreshes it. Most labels begin with
// the text "old", so an update that did not happen is easy to see.
class ElementLanguages : public StorageTest {
protected:
    void SetUp() override {
        std::string sql;
        for (const char* table : {"ui", "name", "description", "conversation", "language"})
            sql += std::string("CREATE TABLE ") + table + " (key TEXT, en TEXT, vi TEXT);";
        sql +=
            "INSERT INTO ui VALUES ('ban khong du coin', 'not enough coins', 'bạn không đủ vàng');"
            "INSERT INTO ui VALUES ('tieu diet x quai: y/z', 'defeat {0} monsters: {1}/{2}', "
            "'tiêu diệt {0} quái: {1}/{2}');"
            "INSERT INTO ui VALUES ('empty', '', '');"
            "INSERT INTO name VALUES ('skill_8', 'charge dash', 'xung phong');";
        PackResource("Database/Language", sql);
        LanguageManager::Instance();  // as the intro scene's holder would, before any label starts
    }

    // A label object whose component is set up as a scene would (values first, then it wakes).
    template <class T = ElementLanguage>
    T* Label(const std::string& key, std::type_identity_t<std::function<void(T&)>> setup = nullptr,
             const std::string& shown = "old") {
        // The component is added and filled in between the two construction calls, so it does not
        // wake with an empty key. The label is added before the component that writes to it.
        auto* go = GetWorld().CreateGameObject("Label " + key);
        GetWorld().BeginConstruction();
        go->AddComponent<platform::Label>()->text = shown;
        auto* element = go->AddComponent<T>();
        element->m_key = key;
        // A default-made function is empty and is skipped. The parameter's type is wrapped in
        // type_identity so that T is not deduced from it, which lets callers pass a plain lambda.
        if (setup) setup(*element);
        GetWorld().EndConstruction();
        return element;
    }
    void Frame() { GetWorld().RunFrames(1); }
};

TEST_F(ElementLanguages, ShowsTheTextOfItsKeyWhenItStartsAndAfterEveryLanguageChange) {
    auto* label = Label("ban khong du coin");
    EXPECT_EQ(label->Text(), "old");  // nothing before it starts
    Frame();
    EXPECT_EQ(label->Text(), "not enough coins");
    // The listeners are called within ChangeLanguage, so no frame is needed before the new text
    // can be read.
    EXPECT_TRUE(LanguageManager::Instance().ChangeLanguage("vi"));
    EXPECT_EQ(label->Text(), "bạn không đủ vàng");
    auto* quiet = Label("ban khong du coin", [](ElementLanguage& e) { e.m_updateOnAwake = false; });
    Frame();
    // With the update at start turned off, the label keeps its own text until something else
    // refreshes it.
    EXPECT_EQ(quiet->Text(), "old");
    EXPECT_EQ(quiet->LabelAttached(), quiet->GetGameObject().GetComponent<platform::Label>());
}

TEST_F(ElementLanguages, CapitalisesWordsOrTheFirstLetterInEveryLanguage) {
    auto* camel = Label("ban khong du coin", [](ElementLanguage& e) { e.m_camel = true; });
    auto* first = Label("ban khong du coin", [](ElementLanguage& e) { e.m_upperCaseFirstChar = true; });
    // With both options on, capitalising each word already covers the first letter, so the result
    // equals that of m_camel alone.
    auto* both = Label("ban khong du coin", [](ElementLanguage& e) {
        e.m_camel = true;
        e.m_upperCaseFirstChar = true;
    });
    Frame();
    EXPECT_EQ(camel->Text(), "Not Enough Coins");
    EXPECT_EQ(first->Text(), "Not enough coins");
    EXPECT_EQ(both->Text(), "Not Enough Coins");
    LanguageManager::Instance().ChangeLanguage("vi");
    // The word "đủ" becomes "Đủ", so the capitals must work on letters outside ASCII, not on
    // single bytes.
    EXPECT_EQ(camel->Text(), "Bạn Không Đủ Vàng");
    EXPECT_EQ(first->Text(), "Bạn không đủ vàng");
}

TEST_F(ElementLanguages, FormatsWithItsParametersAndKeepsTheTextWhenItCannot) {
    auto* label = Label("tieu diet x quai: y/z", [](ElementLanguage& e) {
        // The arguments fill the placeholders by index: {0} is 12, {1} is 0 and {2} is 12.
        e.m_paramters = TextArguments{12, 0, 12};
    });
    Frame();
    EXPECT_EQ(label->Text(), "defeat 12 monsters: 0/12");
    label->SetParameter(TextArguments{12, 5, 12});
    EXPECT_EQ(label->Text(), "defeat 12 monsters: 5/12");
    // Placeholders without their arguments: the error is logged and the label keeps its text.
    logs_.Clear();
    // One argument covers {0} but not {1} and {2}. The text is not filled in part; the whole
    // update is dropped.
    label->SetParameter(TextArgument(1));
    EXPECT_EQ(label->Text(), "defeat 12 monsters: 5/12");
    EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 1);
    // No parameters at all: the text as it is, placeholders included.
    label->SetParameter(std::nullopt);
    EXPECT_FALSE(label->GetParameter());
    EXPECT_EQ(label->Text(), "defeat {0} monsters: {1}/{2}");
    // Key and arguments are replaced in one call, and arguments may be text as well as numbers.
    label->SetKey("tieu diet x quai: y/z", TextArguments{"ba", "hai", "một"});
    EXPECT_EQ(label->Text(), "defeat ba monsters: hai/một");
}

TEST_F(ElementLanguages, AMissingOrEmptyTextLeavesTheLabelAsItWas) {
    auto* missing = Label("no such key", nullptr, "shown before");
    // This key has a row, but its text is empty in both languages, which counts the same as having
    // no row.
    auto* empty = Label("empty", nullptr, "shown before");
    auto* unkeyed = Label("", nullptr, "shown before");
    Frame();
    EXPECT_EQ(missing->Text(), "shown before");
    EXPECT_EQ(empty->Text(), "shown before");
    EXPECT_EQ(unkeyed->Text(), "shown before");
    // The message about a missing key quotes the text on the label, as there is no key to name it
    // by.
    EXPECT_TRUE(logs_.Contains("Chưa nhập key cho text này: shown before"));
    // With parameters, a missing text is a formatting failure: logged, the label unchanged.
    logs_.Clear();
    missing->SetParameter(TextArgument(3));
    EXPECT_EQ(missing->Text(), "shown before");
    EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 1);
}

TEST_F(ElementLanguages, SettersRefreshOnlyWhenAutomaticUpdatesAreOn) {
    auto* label = Label("ban khong du coin");
    Frame();
    // With automatic updates off, group and key can be changed one after the other without a
    // lookup of the new group with the old key in between.
    label->SetAutoUpdateTextAfterChangeProperties(false);
    label->SetGroup(LanguageGroup::Name);
    // The key exists only in the name table, so the later text also proves that the group was
    // changed.
    label->SetKey("skill_8");
    EXPECT_EQ(label->Text(), "not enough coins");
    // Applies both pending changes at once.
    label->UpdateText();
    EXPECT_EQ(label->Text(), "charge dash");
    label->SetAutoUpdateTextAfterChangeProperties(true);
    label->SetKey("skill_8", std::optional<TextArgument>());
    EXPECT_EQ(label->Text(), "charge dash");
}

TEST_F(ElementLanguages, StartParametersBecomeTheFormatArguments) {
    auto* label =
        Label<ElementLanguageStartParameter>("tieu diet x quai: y/z", [](ElementLanguageStartParameter& e) {
            // These are strings set on the component in advance; they become the format arguments
            // when it starts.
            e.m_startParameter = {"7", "1", "7"};
        });
    auto* quiet =
        Label<ElementLanguageStartParameter>("tieu diet x quai: y/z", [](ElementLanguageStartParameter& e) {
            e.m_startParameter = {"7", "1", "7"};
            e.m_updateOnAwake = false;
        });
    Frame();
    EXPECT_EQ(label->Text(), "defeat 7 monsters: 1/7");
    EXPECT_EQ(quiet->Text(), "old");
    EXPECT_FALSE(quiet->GetParameter());  // without the update at start the parameters are not applied
    LanguageManager::Instance().ChangeLanguage("vi");
    EXPECT_EQ(label->Text(), "tiêu diệt 7 quái: 1/7");
    // The component still follows language changes. Its start parameters were not applied, so the
    // text appears with its placeholders.
    EXPECT_EQ(quiet->Text(), "tiêu diệt {0} quái: {1}/{2}");
}

TEST_F(ElementLanguages, ADestroyedLabelLeavesTheListeners) {
    auto* label = Label("ban khong du coin");
    auto* other = Label("ban khong du coin");
    Frame();
    GetWorld().Destroy(label->GetGameObject());
    // The destruction is given a frame to complete, so that the component has left the listeners
    // before the language changes.
    Frame();
    logs_.Clear();
    EXPECT_TRUE(LanguageManager::Instance().ChangeLanguage("vi"));
    EXPECT_EQ(other->Text(), "bạn không đủ vàng");
    // This message would show that the manager had still called the destroyed component.
    EXPECT_FALSE(logs_.ContainsSubstring("Element Language này đã bị destroy"));
}

TEST_F(ElementLanguages, ALabelThatStartsBeforeAnyManagerIsShownButDoesNotFollowChanges) {
    // Drops the manager that SetUp made, so that the next label starts with none to listen to.
    RestartWorld();
    ASSERT_FALSE(LanguageManager::HasInstance());
    auto* early = Label("ban khong du coin");
    Frame();
    EXPECT_EQ(early->Text(), "not enough coins");  // its lookup made the manager
    // The manager exists by now, so this label registers with it when it starts, and that is the
    // only difference between the two.
    auto* later = Label("ban khong du coin");
    Frame();
    LanguageManager::Instance().ChangeLanguage("vi");
    EXPECT_EQ(early->Text(), "not enough coins");
    EXPECT_EQ(later->Text(), "bạn không đủ vàng");
}

}  // namespace
