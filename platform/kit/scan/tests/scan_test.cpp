#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "corelib/Config.h"
#include "kit/scan/Input.h"
#include "kit/scan/ScannerEngine.h"
#include "kit/scan/SymbolTable.h"

namespace {

class EncodingMode : public ::testing::Test {
 protected:
  void TearDown() override { cfg.EncodingMode = 0; }
};

// ---- symbol table ----------------------------------------------------------------------------

TEST(SymbolTable, CaseBlindLookupFindsTheInstalledEntry) {
  kit::SymbolTable table(true);
  kit::SymbolEntry* copy = table.Install("copy", 4, 81);
  EXPECT_EQ(table.Lookup("COPY", 4), copy);
  EXPECT_EQ(table.Lookup("Copy", 4), copy);
  EXPECT_EQ(table.Lookup("cop", 3), nullptr);
  EXPECT_EQ(table.Size(), 1u);
}

TEST(SymbolTable, CaseMattersUntilTheSwitchIsSet) {
  kit::SymbolTable table;
  table.Install("Move", 4, 200);
  EXPECT_EQ(table.Lookup("MOVE", 4), nullptr);
  table.SetIgnoreCase(true);
  ASSERT_NE(table.Lookup("MOVE", 4), nullptr);
  EXPECT_EQ(table.Lookup("MOVE", 4)->Type(), 200);
}

TEST(SymbolTable, InstallIfAbsentKeepsTheTypeOfAnEntryAlreadyThere) {
  kit::SymbolTable table(true);
  table.Install("move", 4, 200);
  EXPECT_EQ(table.InstallIfAbsent("MOVE", 4, 1)->Type(), 200);
  kit::SymbolEntry* fresh = table.InstallIfAbsent("WS-A", 4, 1);
  EXPECT_EQ(fresh->Type(), 1);
  EXPECT_STREQ(fresh->Text(), "WS-A");
  // Later spellings find the first one; the entry does not move as the table grows.
  for (int i = 0; i < 2000; ++i) {
    const std::string name = std::string("N").append(std::to_string(i));
    table.InstallIfAbsent(name.c_str(), static_cast<int>(name.size()), 1);
  }
  EXPECT_EQ(table.Lookup("ws-a", 4), fresh);
}

// Literals keep their spelling: in a case-blind table each spelling of a literal is an entry of
// its own, short and long texts alike, and many of them in one probe run stay apart.
TEST(SymbolTable, ExactInstallKeepsEverySpellingApart) {
  kit::SymbolTable table(true);
  kit::SymbolEntry* word = table.InstallIfAbsent("\"yes\"", 5, 7);
  for (const std::string text : {"\"yes\"", "\"Yes\"", "\"YES\"", "\"a much longer literal\"", "\"A MUCH LONGER LITERAL\""}) {
    kit::SymbolEntry* entry = table.InstallExactIfAbsent(text.data(), static_cast<int>(text.size()), 9);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->View(), text);
    EXPECT_EQ(table.InstallExactIfAbsent(text.data(), static_cast<int>(text.size()), 9), entry) << text;
  }
  EXPECT_EQ(table.InstallExactIfAbsent("\"yes\"", 5, 9), word);  // the same bytes: the same entry
  EXPECT_EQ(table.Size(), 5u);
  for (int i = 0; i < 200; ++i) {  // past a growth of the slots
    const std::string text = "\"v" + std::to_string(i) + "\"";
    table.InstallExactIfAbsent(text.data(), static_cast<int>(text.size()), 9);
  }
  EXPECT_EQ(table.InstallExactIfAbsent("\"YES\"", 5, 9)->View(), "\"YES\"");
  EXPECT_EQ(table.InstallExactIfAbsent("\"Yes\"", 5, 9)->View(), "\"Yes\"");
}

TEST(SymbolTable, TextsMayHoldZeroBytes) {
  kit::SymbolTable table(true);
  const char text[] = {'"', 'A', '\0', 'B', '"'};
  kit::SymbolEntry* e = table.InstallIfAbsent(text, 5, 6);
  EXPECT_EQ(e->Length(), 5);
  EXPECT_EQ(table.Lookup("\"A\"", 3), nullptr);
  EXPECT_EQ(table.Lookup(text, 5), e);
}

// Texts are read a word at a time and the words of short ones overlap: every length, a letter
// of either case at every place, and a different byte at every place.
TEST(SymbolTable, EveryByteOfEveryLengthCounts) {
  kit::SymbolTable table(true);
  const std::string base = "abcdefghijklmnopqrstuvwxyz-0123";
  for (std::size_t n = 0; n <= 24; ++n) {
    const std::string text = base.substr(0, n);
    kit::SymbolEntry* e = table.InstallIfAbsent(text.data(), static_cast<int>(n), static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      std::string upper = text, other = text;
      upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
      other[i] = '@';
      EXPECT_EQ(table.Lookup(upper.data(), static_cast<int>(n)), e) << upper;
      EXPECT_EQ(table.InstallIfAbsent(upper.data(), static_cast<int>(n), 99), e) << upper;
      EXPECT_EQ(table.Lookup(other.data(), static_cast<int>(n)), nullptr) << other;
      // Bytes just outside the letters never fold onto them.
      other[i] = static_cast<char>(text[i] == 'a' ? '`' : text[i] == 'z' ? '{' : text[i] ^ 0x80);
      EXPECT_EQ(table.Lookup(other.data(), static_cast<int>(n)), nullptr) << other;
    }
  }
  EXPECT_EQ(table.Size(), 25u);
}

TEST(SymbolTable, ACopyHoldsTheSameEntriesAndGoesItsOwnWay) {
  kit::SymbolTable made(true);
  made.Install("move", 4, 200);
  made.Install("COPY", 4, 81);
  made.Install("Move", 4, 201);  // the same text: it takes the new type
  kit::SymbolTable table(true);
  table.CopyEntries(made);
  EXPECT_EQ(table.Size(), 2u);
  ASSERT_NE(table.Lookup("MOVE", 4), nullptr);
  EXPECT_EQ(table.Lookup("MOVE", 4)->Type(), 201);
  EXPECT_STREQ(table.Lookup("copy", 4)->Text(), "COPY");
  EXPECT_NE(table.Lookup("copy", 4), made.Lookup("copy", 4));
  table.InstallIfAbsent("WS-A", 4, 1)->SetType(7);
  table.Lookup("move", 4)->SetType(1);
  EXPECT_EQ(made.Lookup("WS-A", 4), nullptr);
  EXPECT_EQ(made.Lookup("move", 4)->Type(), 201);
}

// Whichever case a text was installed in, every spelling of it finds the entry, and the entry
// keeps its first spelling: short texts, texts of several words and a tail that overlaps.
TEST(SymbolTable, EverySpellingFindsTheEntryWhateverCaseInstalledIt) {
  const std::string base = "Data-Name-With-Many-Words-0123456789-End";
  const auto spell = [](std::string text, int how) {  // 0 lower, 1 upper, 2 alternating
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool up = how == 1 || (how == 2 && i % 2 == 0);
      text[i] = static_cast<char>(up ? std::toupper(static_cast<unsigned char>(text[i]))
                                     : std::tolower(static_cast<unsigned char>(text[i])));
    }
    return text;
  };
  for (int installed = 0; installed < 3; ++installed) {
    kit::SymbolTable table(true);
    for (std::size_t n = 1; n <= base.size(); ++n) {
      const std::string first = spell(base.substr(0, n), installed);
      kit::SymbolEntry* e = table.InstallIfAbsent(first.data(), static_cast<int>(n), 1);
      for (int looked = 0; looked < 3; ++looked) {
        const std::string text = spell(base.substr(0, n), looked);
        EXPECT_EQ(table.InstallIfAbsent(text.data(), static_cast<int>(n), 2), e) << text;
        EXPECT_EQ(table.Lookup(text.data(), static_cast<int>(n)), e) << text;
      }
      EXPECT_EQ(e->View(), first);
    }
    EXPECT_EQ(table.Size(), base.size());
  }
}

// A copy holds its own texts: it outlives the table it was made from.
TEST(SymbolTable, ACopyKeepsItsTextsWhenTheOriginalIsGone) {
  kit::SymbolTable table(true);
  {
    kit::SymbolTable made(true);
    made.Install("procedure-division", 18, 300);
    made.Install("IS", 2, 301);
    // A long text in upper case is its own upper-case copy; the copy must still have one.
    made.Install("WORKING-STORAGE", 15, 302);
    table.CopyEntries(made);
  }
  ASSERT_NE(table.Lookup("PROCEDURE-DIVISION", 18), nullptr);
  EXPECT_STREQ(table.Lookup("PROCEDURE-DIVISION", 18)->Text(), "procedure-division");
  EXPECT_EQ(table.InstallIfAbsent("is", 2, 1)->Type(), 301);
  ASSERT_NE(table.Lookup("working-Storage", 15), nullptr);
  EXPECT_STREQ(table.Lookup("working-Storage", 15)->Text(), "WORKING-STORAGE");
  EXPECT_EQ(table.InstallIfAbsent("Working-Storage", 15, 1)->Type(), 302);
}

// The keyword table of a grammar has grown many times before it is copied: every entry of the
// copy is found under its text as its own, and the copy grows on from there.
TEST(SymbolTable, ACopyOfAGrownTableFindsEveryEntryAsItsOwn) {
  kit::SymbolTable made(true);
  const auto text = [](int i) { return (i % 2 ? "KEY-" : "k") + std::to_string(i); };
  for (int i = 0; i < 300; ++i) made.Install(text(i).c_str(), static_cast<int>(text(i).size()), 1000 + i);
  kit::SymbolTable table(true);
  table.CopyEntries(made);
  for (int i = 300; i < 700; ++i) table.InstallIfAbsent(text(i).c_str(), static_cast<int>(text(i).size()), 1000 + i);
  EXPECT_EQ(table.Size(), 700u);
  for (int i = 0; i < 700; ++i) {
    std::string upper = text(i);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const kit::SymbolEntry* e = table.Lookup(upper.c_str(), static_cast<int>(upper.size()));
    ASSERT_NE(e, nullptr) << upper;
    EXPECT_EQ(e->View(), text(i));
    EXPECT_EQ(e->Type(), 1000 + i);
    if (i < 300) {
      EXPECT_NE(e, made.Lookup(upper.c_str(), static_cast<int>(upper.size()))) << upper;
    }
  }
  EXPECT_EQ(made.Size(), 300u);
}

// Every run shares the grammar's keyword table: its own words never reach the shared table, and
// a keyword installed again takes its new type in copies of the shared entries, whatever the
// table holds by then, with the run's own entries where they were.
TEST(SymbolTable, ASharingTableCopiesTheSharedEntriesWhenOneIsInstalledAgain) {
  kit::SymbolTable made(true);
  made.Install("MOVE", 4, 200);
  made.Install("COPY", 4, 81);
  for (int i = 0; i < 100; ++i) made.Install(("K" + std::to_string(i)).c_str(), static_cast<int>(std::to_string(i).size() + 1), 300 + i);
  kit::SymbolTable table(true);
  table.ShareEntries(made);
  EXPECT_EQ(table.Size(), made.Size());
  EXPECT_EQ(table.Lookup("move", 4), made.Lookup("MOVE", 4));
  EXPECT_EQ(table.InstallIfAbsent("Copy", 4, 1), made.Lookup("COPY", 4));
  kit::SymbolEntry* own = table.InstallIfAbsent("WS-A", 4, 1);
  for (int i = 0; i < 100; ++i) table.InstallIfAbsent(("W" + std::to_string(i)).c_str(), static_cast<int>(std::to_string(i).size() + 1), 1);
  EXPECT_EQ(made.Lookup("WS-A", 4), nullptr);
  EXPECT_EQ(table.Size(), made.Size() + 101);

  kit::SymbolEntry* moved = table.Install("Move", 4, 201);
  EXPECT_EQ(moved->Type(), 201);
  EXPECT_EQ(made.Lookup("MOVE", 4)->Type(), 200);
  EXPECT_NE(table.Lookup("COPY", 4), made.Lookup("COPY", 4));
  EXPECT_EQ(table.Lookup("copy", 4)->Type(), 81);
  EXPECT_EQ(table.Lookup("ws-a", 4), own);
  EXPECT_EQ(table.Lookup("MOVE", 4), moved);
  for (int i = 0; i < 100; ++i) {
    const std::string k = "k" + std::to_string(i), w = "w" + std::to_string(i);
    ASSERT_NE(table.Lookup(k.c_str(), static_cast<int>(k.size())), nullptr) << k;
    EXPECT_EQ(table.Lookup(k.c_str(), static_cast<int>(k.size()))->Type(), 300 + i);
    EXPECT_NE(table.Lookup(w.c_str(), static_cast<int>(w.size())), nullptr) << w;
  }
  EXPECT_EQ(table.Size(), made.Size() + 101);
  // The table goes on from there; the one it copied from is as it was.
  table.InstallIfAbsent("WS-B", 4, 1)->SetType(7);
  EXPECT_EQ(made.Lookup("WS-B", 4), nullptr);
  EXPECT_EQ(made.Size(), 102u);
}

// Room made before or between installs changes no answer: the entries stay where they were, the
// first spelling of a text stays its entry's, and a table reserved for some goes on growing.
TEST(SymbolTable, ReservedRoomKeepsEveryEntryAndItsFirstSpelling) {
  for (std::size_t reserve : {0u, 1u, 40u, 391u, 5000u}) {
    kit::SymbolTable table(true);
    kit::SymbolEntry* first = table.Install("Move", 4, 7);
    table.Reserve(reserve);
    std::vector<kit::SymbolEntry*> made;
    for (int i = 0; i < 600; ++i) {
      const std::string text = "W" + std::to_string(i);
      made.push_back(table.InstallIfAbsent(text.c_str(), static_cast<int>(text.size()), 1));
      if (i == 300) table.Reserve(reserve);
    }
    EXPECT_EQ(table.Install("MOVE", 4, 8), first) << reserve;
    EXPECT_EQ(first->View(), "Move");
    EXPECT_EQ(first->Type(), 8);
    EXPECT_EQ(table.Size(), 601u);
    for (int i = 0; i < 600; ++i) {
      const std::string text = "w" + std::to_string(i);
      EXPECT_EQ(table.Lookup(text.c_str(), static_cast<int>(text.size())), made[i]) << text << " reserve " << reserve;
    }
  }
}

// A table of more entries than the hash bits of a slot can place again (over 2^16 slots) hashes
// its texts again as it grows: every entry stays found under its text, case-blind or not, and
// a text installed again is no new entry.
TEST(SymbolTable, ATableGrownPastTheHashBitsOfItsSlotsFindsEveryEntry) {
  for (bool ignoreCase : {true, false}) {
    kit::SymbolTable table(ignoreCase);
    constexpr int kCount = 300000;
    std::vector<kit::SymbolEntry*> made;
    made.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      const std::string text = (i % 2 ? "DATA-NAME-" : "N") + std::to_string(i);
      made.push_back(table.InstallIfAbsent(text.c_str(), static_cast<int>(text.size()), 1));
    }
    EXPECT_EQ(table.Size(), static_cast<std::size_t>(kCount));
    int lost = 0;
    for (int i = 0; i < kCount; ++i) {
      const std::string text = (i % 2 ? "DATA-NAME-" : "N") + std::to_string(i);
      const int n = static_cast<int>(text.size());
      if (table.Lookup(text.c_str(), n) != made[i] || table.InstallIfAbsent(text.c_str(), n, 2) != made[i] ||
          made[i]->View() != text)
        ++lost;
    }
    EXPECT_EQ(lost, 0) << "ignoreCase " << ignoreCase;
    EXPECT_EQ(table.Size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(table.Lookup("data-name-1", 11) != nullptr, ignoreCase);
  }
}

TEST_F(EncodingMode, DoubleByteCharactersNeverFold) {
  // Shift-JIS-like pairs whose second bytes look like 'A' and 'a'.
  struct Case {
    int mode;
    std::string upper, lower;
    bool same;
  } cases[] = {
      {0, "\x82\x41", "\x82\x61", true},        // single-byte mode: every ASCII letter folds
      {1, "\x82\x41", "\x82\x61", false},       // lead byte and follower are one character
      {1, "X\x82\x41Y", "x\x82\x41y", true},    // the letters around it still fold
      {2, "\x0E\x41\x41\x0F", "\x0E\x61\x61\x0F", false},  // pairs between shift codes
      {2, "A\x0E\x42\x42\x0F", "a\x0E\x42\x42\x0F", true},
  };
  for (const Case& c : cases) {
    cfg.EncodingMode = c.mode;
    kit::SymbolTable table(true);
    kit::SymbolEntry* e = table.Install(c.upper.data(), static_cast<int>(c.upper.size()), 1);
    EXPECT_EQ(table.Lookup(c.lower.data(), static_cast<int>(c.lower.size())) == e, c.same)
        << "mode " << c.mode << " " << c.lower;
    // The scanners' install path answers as the look-up does.
    EXPECT_EQ(table.InstallIfAbsent(c.lower.data(), static_cast<int>(c.lower.size()), 2) == e, c.same)
        << "mode " << c.mode << " " << c.lower;
  }
}

// A text of single-byte characters folds alike under every encoding mode: told so, the table finds
// and installs it as the mode's own comparison does, beside entries that hold double-byte
// characters and entries whose flag is set.
TEST_F(EncodingMode, SingleByteTextsFindTheirEntriesInEveryMode) {
  const std::string names[] = {"A", "WS", "MOVE", "WS-ITEM", "DATA-ONE", "DATA-NAME-1", "DATA-NAME-12345X",
                               "DATA-NAME-1234567", "A-VERY-LONG-DATA-NAME-OF-30-BY"};
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (int mode : {0, 1, 2}) {
    cfg.EncodingMode = mode;
    kit::SymbolTable table(true);
    // Double-byte entries whose bytes would fold into the names' letters if they were single-byte.
    table.Install("\x82\x41", 2, 5);
    table.Install("\x0E\x41\x41\x0F", 4, 5);
    std::vector<kit::SymbolEntry*> made;
    for (const std::string& name : names) {
      // Every other name is installed with its flag set, as the scanners' per-byte entries are.
      const int flags = made.size() % 2 ? 1 : 0;
      made.push_back(table.Install(name.data(), static_cast<int>(name.size()), 1, flags));
    }
    const std::size_t size = table.Size();
    for (std::size_t i = 0; i < made.size(); ++i) {
      for (const std::string& text : {names[i], lower(names[i])}) {
        const int n = static_cast<int>(text.size());
        EXPECT_EQ(table.InstallIfAbsent(text.data(), n, 2, true), made[i]) << "mode " << mode << " " << text;
        EXPECT_EQ(table.InstallIfAbsent(text.data(), n, 2), made[i]) << "mode " << mode << " " << text;
      }
    }
    EXPECT_EQ(table.Size(), size) << "mode " << mode;
    // A new one is installed once, and the mode's comparison finds it in either case.
    kit::SymbolEntry* fresh = table.InstallIfAbsent("new-name", 8, 3, true);
    EXPECT_EQ(table.Size(), size + 1) << "mode " << mode;
    EXPECT_EQ(table.Lookup("NEW-NAME", 8), fresh) << "mode " << mode;
    EXPECT_EQ(table.InstallIfAbsent("New-Name", 8, 4), fresh) << "mode " << mode;
    EXPECT_EQ(fresh->Type(), 3);
  }
}

// An entry whose flag is set holds its text only until the text is installed: InstallIfAbsent
// takes it over with the default type and clears the flag, whichever way it finds it (short and
// long texts, either case, the single-byte path or the full one, a case-blind table or not). An
// entry without the flag keeps its type.
TEST_F(EncodingMode, InstallIfAbsentTakesOverAnEntryWhoseFlagIsSet) {
  const std::string texts[] = {"WS-A", "DATA-NAME", "A-VERY-LONG-DATA-NAME-1"};
  for (int mode : {0, 1})
    for (bool ignoreCase : {true, false})
      for (int flags : {0, 1})
        for (bool singleByte : {true, false})
          for (const std::string& text : texts) {
            cfg.EncodingMode = mode;
            kit::SymbolTable table(ignoreCase);
            kit::SymbolEntry* placed = table.Install(text.data(), static_cast<int>(text.size()), 7, flags);
            const std::size_t size = table.Size();
            kit::SymbolEntry* found = table.InstallIfAbsent(text.data(), static_cast<int>(text.size()), 2, singleByte);
            const std::string when = "mode " + std::to_string(mode) + " ignoreCase " + std::to_string(ignoreCase) +
                                     " flags " + std::to_string(flags) + " singleByte " +
                                     std::to_string(singleByte) + " " + text;
            EXPECT_EQ(found, placed) << when;
            EXPECT_EQ(table.Size(), size) << when;
            EXPECT_EQ(found->Type(), flags ? 2 : 7) << when;
            EXPECT_EQ(found->Flags(), 0) << when;
            // Taken over once: installed again, it keeps the type it took.
            EXPECT_EQ(table.InstallIfAbsent(text.data(), static_cast<int>(text.size()), 3, singleByte)->Type(),
                      flags ? 2 : 7)
                << when;
          }
}

// ---- engine ----------------------------------------------------------------------------------

// Words are runs of letters (token 1), '#' is rejected, blanks are skipped (-3) and end of input
// is token 0; action 7 cuts a word to its first letter.
class WordScanner : public kit::ScannerEngine {
 public:
  using kit::ScannerEngine::ScannerEngine;
  std::vector<std::string> errors;
  bool cutWords = false;

  int ReportLexicalError(int number, const char* text) override {
    errors.push_back(std::to_string(number) + ":" + text);
    return number;
  }

 protected:
  void ScanRules() override {
    if (AtBufferEnd()) {
      *GetTokenType() = 0;
      return;
    }
    const int c = Peek();
    if (c == ' ' || c == '\n') {
      while (Peek() == ' ' || Peek() == '\n') Extend();
      *GetTokenType() = -3;
      return;
    }
    if (c == '#') return RejectCharacter();
    while (Peek() >= 'A' && Peek() <= 'Z') Extend();
    if (TokenLength() == 0) return RejectCharacter();
    *GetTokenType() = 1;
    if (cutWords) RunScanAction(7);
  }
  void RunScanAction(int action) override {
    if (action == 7) SetTokenLength(1);
  }
};

using StringText = kit::StringInput;

std::vector<std::string> Texts(WordScanner& s) {
  std::vector<std::string> out;
  for (int t = s.NextToken(); t != 0; t = s.NextToken()) out.push_back(std::string(s.TokenText(), s.TokenLength()));
  return out;
}

TEST(ScannerEngine, SkippedTokensNeverReachTheCaller) {
  StringText in("AB  CD\nE");
  WordScanner s(&in, nullptr);
  EXPECT_EQ(Texts(s), (std::vector<std::string>{"AB", "CD", "E"}));
  // The end of input repeats.
  EXPECT_EQ(s.NextToken(), 0);
}

TEST(ScannerEngine, ACutTokenResumesRightAfterItself) {
  StringText in("ABC D");
  WordScanner s(&in, nullptr);
  s.cutWords = true;
  EXPECT_EQ(Texts(s), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(ScannerEngine, RejectedByteIsReportedAndBecomesTheErrorToken) {
  StringText in("AB # CD");
  WordScanner s(&in, nullptr);
  EXPECT_EQ(s.NextToken(), 1);
  EXPECT_EQ(s.NextToken(), kit::ScannerEngine::kErrorToken);
  EXPECT_EQ(std::string(s.TokenText(), s.TokenLength()), "#");
  EXPECT_EQ(s.NextToken(), 1);
  EXPECT_EQ(s.errors, (std::vector<std::string>{"110:#"}));
}

TEST(ScannerEngine, NestedInputReturnsToTheEnclosingOneWhenClosed) {
  StringText in("AB CD");
  WordScanner s(&in, nullptr);
  EXPECT_EQ(s.NextToken(), 1);
  auto nested = std::make_unique<kit::StringInput>(s.CurrentInput());
  nested->SetString("XY", 2);
  s.PushInput(std::move(nested));
  EXPECT_TRUE(s.InNestedInput());
  EXPECT_EQ(s.NextToken(), 1);
  EXPECT_EQ(std::string(s.TokenText(), s.TokenLength()), "XY");
  EXPECT_EQ(s.NextToken(), 0);
  s.CloseNestedInput();
  EXPECT_FALSE(s.InNestedInput());
  EXPECT_EQ(s.NextToken(), 1);
  EXPECT_EQ(std::string(s.TokenText(), s.TokenLength()), "CD");
}

TEST(ScannerEngine, ResetClosesNestedInputsAndRewindsTheMainOneButKeepsLine) {
  StringText in("AB CD");
  WordScanner s(&in, nullptr);
  s.NextToken();
  s.NextToken();
  auto nested = std::make_unique<kit::StringInput>(s.CurrentInput());
  nested->SetString("XY", 2);
  s.PushInput(std::move(nested));
  s.Line = 42;
  s.Reset();
  EXPECT_FALSE(s.InNestedInput());
  EXPECT_EQ(s.Line, 42);
  EXPECT_EQ(Texts(s), (std::vector<std::string>{"AB", "CD"}));
}

TEST(ScannerEngine, ScannerWithoutMainInputSeesOnlyTheEnd) {
  WordScanner s(nullptr, nullptr);
  s.Reset();
  EXPECT_EQ(s.NextToken(), 0);
}

// A parser that records tokens and finishes at the end of input, or after `stopAfter` tokens.
class RecordingParser : public kit::TokenSink {
 public:
  TokenValue value;
  std::vector<int> tokens;
  bool finished = false, syntaxError = false;
  int stopAfter = -1;
  bool finishAtEnd = true;
  TokenValue* LookaheadValue() override { return &value; }
  void ParseToken() override {
    tokens.push_back(value.token);
    if ((value.token == 0 && finishAtEnd) || static_cast<int>(tokens.size()) == stopAfter) finished = true;
  }
  const bool& FinishedFlag() const override { return finished; }
  void SetFinished(bool f) override { finished = f; }
  bool HasSyntaxError() const override { return syntaxError; }
  void SetSyntaxError(bool on) override { syntaxError = on; }
};

TEST(ScannerEngine, LoopHandsEveryTokenToTheParserAndStopsAtTheEnd) {
  StringText in("AB # CD");
  WordScanner s(&in, nullptr);
  RecordingParser p;
  s.Attach(&p);
  s.Run();
  EXPECT_EQ(p.tokens, (std::vector<int>{1, -2, 1, 0}));
  EXPECT_TRUE(p.syntaxError);
}

TEST(ScannerEngine, LoopStopsWhenTheParserIsFinishedAndWhenItNeverIs) {
  StringText in("AB CD EF");
  WordScanner s(&in, nullptr);
  RecordingParser p;
  p.stopAfter = 2;
  s.Attach(&p);
  s.Run();
  EXPECT_EQ(p.tokens.size(), 2u);
  // A parser that does not finish at the end of input does not keep the loop running.
  RecordingParser q;
  q.finishAtEnd = false;
  StringText in2("A");
  WordScanner s2(&in2, nullptr);
  s2.Attach(&q);
  q.value.token = 5;
  s2.Run();
  EXPECT_EQ(q.tokens, (std::vector<int>{1, 0}));
}

// A parser that keeps the text of every word as it takes it.
class TextRecordingParser : public RecordingParser {
 public:
  explicit TextRecordingParser(const kit::ScannerEngine& scanner) : scanner_(scanner) {}
  std::vector<std::string> words;
  void ParseToken() override {
    if (value.token == 1) words.emplace_back(scanner_.TokenText(), scanner_.TokenLength());
    RecordingParser::ParseToken();
  }

 private:
  const kit::ScannerEngine& scanner_;
};

// Words of 1 to 26 letters on lines of their own, several MiB of them, the last word the last
// byte of the text.
std::string LargeText(std::vector<std::string>& words) {
  std::string text;
  for (int i = 0; text.size() < (std::size_t{6} << 20); ++i) {
    words.emplace_back(static_cast<std::size_t>(i % 26 + 1), static_cast<char>('A' + i % 26));
    text += words.back();
    text.append(i % 3 == 0 ? 1 : 3, i % 3 == 0 ? '\n' : ' ');
  }
  words.emplace_back("LAST");
  text += "LAST";
  return text;
}

// An input read once gives its text back behind the scanner; every word still reaches the
// parser whole, however far the text runs past the pages given back, and the input that was
// not asked to give anything back is read again whole after a rewind. Rewound after giving
// back, an input is empty rather than half zeros.
TEST(ScannerEngine, TextGivenBackBehindTheScannerKeepsEveryWordWhole) {
  for (const bool release : {false, true}) {
    SCOPED_TRACE(release ? "given back" : "kept");
    std::vector<std::string> words;
    kit::FileInput in;
    in.OpenText("large", LargeText(words));
    if (release) in.ReleaseAsRead();
    WordScanner s(&in, nullptr);
    TextRecordingParser p(s);
    s.Attach(&p);
    s.Run();
    EXPECT_EQ(p.words.size(), words.size());
    EXPECT_TRUE(p.words == words);
    EXPECT_EQ(p.tokens.back(), 0);
    // The memory of the first words went back (its pages read as zero) only when asked; the
    // text holds no zero byte of its own.
    EXPECT_EQ(in.Begin()[8192] == '\0', release);
    s.Reset();
    EXPECT_EQ(s.NextToken(), release ? 0 : 1);
    if (!release) {
      EXPECT_EQ(std::string(s.TokenText(), s.TokenLength()), "A");
    }
  }
}

// Gives back only whole pages of its own text, past the margin behind the scanner, and says
// where the next worthwhile step lies; a small text never gets that far.
TEST(FileInput, ReleaseStepsStayInsideTheTextAndBehindTheScanner) {
  kit::FileInput small;
  small.OpenText("small", std::string(4096, 'A'));
  small.ReleaseAsRead();
  EXPECT_EQ(small.ReleaseBefore(0), kit::Input::kNoRelease);

  kit::FileInput large;
  std::string text(std::size_t{8} << 20, 'A');
  text.back() = 'Z';
  large.OpenText("large", text);
  large.ReleaseAsRead();
  const std::size_t first = large.ReleaseBefore(0);
  ASSERT_NE(first, kit::Input::kNoRelease);
  ASSERT_LT(first, large.Size());
  // Short of the step: nothing is given back, and the step stays where it was.
  EXPECT_EQ(large.ReleaseBefore(first - 1), first);
  EXPECT_EQ(large.Begin()[0], 'A');
  const std::size_t at = large.Size() / 2;
  const std::size_t next = large.ReleaseBefore(at);
  EXPECT_GT(next, at);
  // The bytes just behind the scanner and all after it are kept.
  for (std::size_t i = at - 4096; i < large.Size() - 1; i += 4093) ASSERT_EQ(large.Begin()[i], 'A') << i;
  EXPECT_EQ(large.Begin()[large.Size() - 1], 'Z');
  EXPECT_EQ(large.Begin()[large.Size()], '\0');
}

TEST(FileInput, UnreadableFileLeavesTheInputClosedWithAReason) {
  kit::FileInput in;
  EXPECT_FALSE(in.Open("/nonexistent/dir/file.cob"));
  EXPECT_FALSE(in.IsOpen());
  EXPECT_FALSE(in.LastError().empty());
  WordScanner s(&in, nullptr);
  EXPECT_EQ(s.NextToken(), 0);
}

}  // namespace

#include <cstdio>

#include "kit/scan/KitObjects.h"

namespace {

TEST(KitObjects, CommandLineReportsAMainInputItCannotOpen) {
  std::FILE* sink = std::tmpfile();
  kit::ErrorObject errors(sink);
  kit::CommandLine command("/nonexistent/MAIN.cob");
  kit::FileInput in;
  EXPECT_FALSE(command.OpenInput(in, errors));
  EXPECT_EQ(errors.Count(), 1);
  std::rewind(sink);
  char line[256] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, sink), nullptr);
  EXPECT_NE(std::string(line).find("/nonexistent/MAIN.cob"), std::string::npos);
  std::fclose(sink);
}

}  // namespace

namespace {

// Rules that skip without consuming: the engine must still move on.
class StuckScanner : public kit::ScannerEngine {
 public:
  using kit::ScannerEngine::ScannerEngine;
  int ReportLexicalError(int number, const char*) override { return number; }

 protected:
  void ScanRules() override { *GetTokenType() = AtBufferEnd() ? 0 : -3; }
  void RunScanAction(int) override {}
};

TEST(ScannerEngine, RuleThatSkipsWithoutConsumingCannotHangTheScanner) {
  kit::StringInput in("AB");
  StuckScanner s(&in, nullptr);
  EXPECT_EQ(s.NextToken(), kit::ScannerEngine::kErrorToken);
  EXPECT_EQ(s.NextToken(), kit::ScannerEngine::kErrorToken);
  EXPECT_EQ(s.NextToken(), 0);
}

}  // namespace
