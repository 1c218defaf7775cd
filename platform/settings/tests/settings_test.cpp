/*
 * Loads settings texts and files through the two loaders and checks what lookups on `Legacy` then
 * return. `Legacy` is shared by the whole process, so the fixture clears it after each test and
 * every test loads what it needs itself. Refused input is judged by a fragment of its message,
 * which leaves the rest of the wording free to change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace {

// A null list and an empty one both come out empty, so a test that cares about null has to check
// the pointer itself.
std::vector<std::string> Texts(const SmartPtr<std::vector<String>>& list) {
  std::vector<std::string> out;
  if (list)
    for (const String& s : *list) out.push_back(s.str());
  return out;
}

std::vector<std::string> ChildNames(const Tag& tag) {
  std::vector<std::string> out;
  TagList tags = tag.GetTags();
  while (const Tag* t = tags.GetNext()) out.push_back(t->GetName().str());
  return out;
}

class SettingsTest : public ::testing::Test {
 protected:
  // A failed `ASSERT_TRUE` leaves only `Load`, not the calling test, which then runs on against an
  // empty `Legacy`.
  void Load(const std::string& json) {
    std::string error;
    ASSERT_TRUE(LoadSettingsText(json, error)) << error;
  }
  void TearDown() override { Legacy.Clear(); }
};

// Holds the shapes a tag can take: an array of strings, an empty array, a lone string, an object
// with members and an empty object.
const char* const kKeywordSettings = R"({
  "Cobol": {
    "Siemens": {
      "DisabledKeywords": ["COPY", "NOT-A-KEYWORD"],
      "Extensions": {
        "SQL": {"Keywords": ["EXEC", "END-EXEC"]},
        "IDMS": {},
        "DMS": {"Keywords": "FIND"}
      },
      "AllowAsIdentifier": []
    }
  },
  "SQL": {"RDMS": {"Keywords": ["CURSOR"]}}
})";

TEST_F(SettingsTest, LookupsByNameFollowTheKeywordPaths) {
  Load(kKeywordSettings);
  EXPECT_EQ(Texts(Legacy["Cobol"]["Siemens"]["DisabledKeywords"].GetValuesList()),
            (std::vector<std::string>{"COPY", "NOT-A-KEYWORD"}));
  const String dialect("Siemens");
  EXPECT_EQ(Texts(Legacy["Cobol"][dialect]["Extensions"]["SQL"]["Keywords"].GetValuesList()),
            (std::vector<std::string>{"EXEC", "END-EXEC"}));
  EXPECT_EQ(Texts(Legacy["SQL"]["RDMS"]["Keywords"].GetValuesList()), (std::vector<std::string>{"CURSOR"}));
  // A string is a one-value list.
  EXPECT_EQ(Texts(Legacy["Cobol"]["Siemens"]["Extensions"]["DMS"]["Keywords"].GetValuesList()),
            (std::vector<std::string>{"FIND"}));
  EXPECT_TRUE(Legacy["Cobol"]["Siemens"]["Extensions"]["SQL"].HasTag(String("Keywords")));
  EXPECT_FALSE(Legacy["Cobol"]["Siemens"]["Extensions"]["IDMS"].HasTag(String("Keywords")));
  // Names match exactly: the settings keys are not keywords and are not folded.
  EXPECT_FALSE(Legacy.Has("cobol"));
}

TEST_F(SettingsTest, ChildrenComeInDocumentOrderNotSorted) {
  Load(R"({"Cobol": {"Siemens": {"Extensions": {"zeta": {}, "alpha": {}, "Mid": {}, "beta": {}}}}})");
  // Neither sort would give this order: by bytes `Mid` comes first, ignoring case `alpha` does.
  EXPECT_EQ(ChildNames(Legacy["Cobol"]["Siemens"]["Extensions"]),
            (std::vector<std::string>{"zeta", "alpha", "Mid", "beta"}));
  // Values keep their order too, duplicates included.
  Load(R"({"L": ["b", "a", "b"]})");
  EXPECT_EQ(Texts(Legacy["L"].GetValuesList()), (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(SettingsTest, MissingTagsGiveEmptyListsAtAnyDepth) {
  Load(kKeywordSettings);
  // `NoSuchDialect` is the first miss; from there each lookup runs on the shared empty tag and
  // returns it again.
  const Tag& missing = Legacy["Cobol"]["NoSuchDialect"]["Extensions"]["X"]["Keywords"];
  auto values = missing.GetValuesList();
  ASSERT_NE(values, nullptr);
  EXPECT_TRUE(values->empty());
  EXPECT_TRUE(ChildNames(missing).empty());
  EXPECT_FALSE(missing.HasTag(String("Keywords")));
  // An empty array and an object are tags without values.
  EXPECT_TRUE(Legacy["Cobol"]["Siemens"]["AllowAsIdentifier"].GetValuesList()->empty());
  EXPECT_TRUE(Legacy["Cobol"]["Siemens"].GetValuesList()->empty());
}

TEST_F(SettingsTest, ValueListIsACopyTheCallerMayChange) {
  Load(kKeywordSettings);
  auto list = Legacy["SQL"]["RDMS"]["Keywords"].GetValuesList();
  list->clear();
  EXPECT_EQ(Texts(Legacy["SQL"]["RDMS"]["Keywords"].GetValuesList()), (std::vector<std::string>{"CURSOR"}));
}

struct BadSettingsCase {
  const char* name;
  // A `std::string` and not a `const char*`, because the binary case starts with a zero byte and
  // is built with its length of 4.
  std::string json;
  const char* expected;  // a part of the error text
};

TEST_F(SettingsTest, BadSettingsAreRefusedWithAReasonAndLeaveTheTreeEmpty) {
  std::string deep;
  // The 100 openings and the innermost `{}` ask for 101 levels. The root takes the first of the 64
  // allowed, so the builder refuses the 65th opening.
  for (int i = 0; i < 100; ++i) deep += "{\"a\":";
  deep += "{}";
  for (int i = 0; i < 101; ++i) deep += "}";
  const BadSettingsCase cases[] = {
      {"empty text", "", "not valid JSON"},
      {"unbalanced object", R"({"Cobol": {"Siemens": {})", "not valid JSON"},
      {"syntax error gives its place", "{\n  \"a\": [\"x\",,]\n}", "line 2"},
      {"binary junk", std::string("\x00\xff\xfe{", 4), "not valid JSON"},
      {"root is an array", R"(["a"])", "must hold a JSON object"},
      {"root is a string", R"("a")", "must hold a JSON object"},
      {"number value with its path", R"({"Cobol": {"Siemens": {"Level": 3}}})", "\"Cobol/Siemens/Level\""},
      {"null value", R"({"a": null})", "must be an object, an array of strings or a string"},
      {"number in a value list", R"({"a": {"b": ["x", 2]}})", "only strings (at \"a/b\")"},
      {"object in a value list", R"({"a": [{"b": "x"}]})", "only strings"},
      {"nested list", R"({"a": [["x"]]})", "only strings"},
      {"duplicate tag", R"({"a": {"b": "x", "b": "y"}})", "given twice (at \"a/b\")"},
      {"nesting too deep", deep, "nested deeper than"},
  };
  for (const auto& c : cases) {
    // Fills the tree before each bad text; otherwise the emptiness check below would pass even if
    // a refused load left the old tree standing.
    Load(kKeywordSettings);
    std::string error;
    EXPECT_FALSE(LoadSettingsText(c.json, error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(Legacy.Children().empty()) << c.name;
  }
}

TEST_F(SettingsTest, SettingsFileIsReadOrItsFaultNamed) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("settings_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(dir);
  const auto good = dir / "good.json";
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before it is loaded.
  std::ofstream(good) << kKeywordSettings;
  std::string error;
  ASSERT_TRUE(LoadSettingsFile(good.string(), error)) << error;
  EXPECT_EQ(ChildNames(Legacy), (std::vector<std::string>{"Cobol", "SQL"}));

  // `Legacy` still holds the good file's tree here, so the emptiness check below shows that a
  // failing `stat` clears it too.
  EXPECT_FALSE(LoadSettingsFile((dir / "missing.json").string(), error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_TRUE(Legacy.Children().empty());

  EXPECT_FALSE(LoadSettingsFile(dir.string(), error));
  EXPECT_NE(error.find("is a directory"), std::string::npos) << error;

  // A character device is no directory, so it gets past that check and is stopped by the
  // regular-file one.
  EXPECT_FALSE(LoadSettingsFile("/dev/null", error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
