// The value factory of CCobolParser: how records of the value stack are made, copied and
// addressed when the engine's callers work on arrays of them.
#include <algorithm>
#include <new>
#include <string>

#include "frame/parser/CCobolParser.h"

namespace {
constexpr int kOutOfMemory = 406;
constexpr int kBadValueSize = 408;
}  // namespace

void CCobolParser::ReportOutOfMemory(int line) {
  ReportKitError(kOutOfMemory, {"space unavailable from new"});
  AssertHook("space unavailable from new", __FILE__, line);
}

TokenValue* CCobolParser::NewValue(int token, std::intptr_t value) {
  // The nothrow form gives null on failure instead of throwing, which is what lets the report
  // below run.
  TokenValue* record = new (std::nothrow) TokenValue(token, value);
  if (record == nullptr) ReportOutOfMemory(__LINE__);
  return record;
}

TokenValue* CCobolParser::NewValueArray(int n) {
  // A negative n would become a huge size_t, so it never reaches new and is reported like a failed
  // allocation. An n of 0 gives a valid empty array, not null.
  TokenValue* array = n >= 0 ? new (std::nothrow) TokenValue[static_cast<size_t>(n)] : nullptr;
  if (array == nullptr) ReportOutOfMemory(__LINE__);
  return array;
}

void CCobolParser::DeleteValueNode(TokenValue* /*record*/) {}

void CCobolParser::DeleteValue(TokenValue* record) { delete record; }

void CCobolParser::DeleteValueArray(TokenValue* array) { delete[] array; }

TokenValue* CCobolParser::GrowValueArray(int n, const TokenValue* old, int oldCount, int headCount, int tailCount) {
  TokenValue* array = NewValueArray(n);
  if (array == nullptr) return nullptr;
  // Without an old array both counts are bounded to 0 below, so old is never read.
  if (old == nullptr || oldCount < 0) oldCount = 0;
  // A count is held to the smaller of the two sizes and to at least 0: with n = 2 and oldCount =
  // 4, a count of 9 becomes 2.
  auto bound = [&](int count) { return std::max(0, std::min({count, oldCount, n})); };
  headCount = bound(headCount);
  tailCount = bound(tailCount);
  for (int i = 0; i < headCount; ++i) CopyValue(&array[i], &old[i]);
  // The tail is written second and wins where the two ranges overlap: growing 4 records to 8 with
  // a tail of 1 puts old[3] at index 7.
  for (int i = 0; i < tailCount; ++i) CopyValue(&array[n - tailCount + i], &old[oldCount - tailCount + i]);
  return array;
}

void CCobolParser::CopyValue(TokenValue* to, const TokenValue* from) {
  if (to == from || to == nullptr || from == nullptr) return;
  // An empty source token leaves the destination's token standing, while value and span are still
  // overwritten.
  if (from->token != TokenValue::kNoToken) to->token = from->token;
  to->value = from->value;
  to->start = from->start;
  to->end = from->end;
}

void CCobolParser::CopyValueIntoArray(TokenValue* array, int i, const TokenValue* from) { CopyValue(&array[i], from); }

void CCobolParser::CopyValueWithinArray(TokenValue* array, int to, int from) { CopyValue(&array[to], &array[from]); }

TokenValue* CCobolParser::ValueAt(TokenValue* array, int i) { return &array[i]; }

std::intptr_t* CCobolParser::SemanticValueAt(TokenValue* array, int i) { return &array[i].value; }

int CCobolParser::CheckValueSize(int size, const char* name, int otherSize) {
  if (size != GetValueSize()) {
    // A mismatch is only reported; the caller gets the real size either way.
    ReportKitError(kBadValueSize, {__FILE__, std::to_string(__LINE__), name ? name : "", std::to_string(otherSize)});
  }
  return GetValueSize();
}

const TokenValue* CCobolParser::StoreValue(const TokenValue* from, TokenValue* array, int i) {
  // Plain assignment, unlike CopyValue: the token word is taken over even when it is kNoToken. The
  // result points one past the source, so a caller can step through consecutive records.
  array[i] = *from;
  return from + 1;
}

TokenValue* CCobolParser::LoadValue(TokenValue* to, const TokenValue* array, int i) {
  *to = array[i];
  return to + 1;
}
