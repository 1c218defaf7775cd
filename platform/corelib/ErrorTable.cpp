#include "corelib/ErrorTable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "corelib/CNode.h"

namespace {
CErrorTable TheTable;
std::vector<AssertRecord> Asserts;
}  // namespace

CErrorTable* ErrorTable = &TheTable;

void CErrorTable::Post(int severity, core::FileCoordinate position, int code,
                       std::vector<std::string> inserts) {
  ErrorEntry e;
  e.code = code;
  if (severity == kSeverityError && IsAcceptedConstruct(code)) severity = kSeverityWarning;
  e.severity = std::min(severity, maxSeverity_);
  e.position = position;
  e.inserts = std::move(inserts);
  entries_.push_back(std::move(e));
}

int CErrorTable::CountAtLeast(int severity) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const ErrorEntry& e) { return e.severity >= severity; }));
}

core::FileCoordinate CErrorTable::NodePosition(const CNode* node) {
  if (!node || node->Start.IsDefault()) return core::FileCoordinate();
  return core::FileCoordinate(node->Start.File(), node->Start.Line() + 1, node->Start.Column() + 1);
}

String CErrorTable::GetMessage(int code) const {
  const char* text = MessageText(code);
  return String(text ? text : "");
}

std::string CErrorTable::FormatMessage(const ErrorEntry& entry) {
  const char* text = MessageText(entry.code);
  std::string out;
  // Only %1 to %9 name an insert: the ones placed are bits, the others follow the text.
  unsigned used = 0;
  if (!text) {
    out = "error " + std::to_string(entry.code);
  } else {
    // The text between the %s goes in one piece.
    for (const char* p = text; *p;) {
      const char* const percent = std::strchr(p, '%');
      if (percent == nullptr) {
        out.append(p);
        break;
      }
      out.append(p, static_cast<std::size_t>(percent - p));
      p = percent + 1;
      if (*p >= '1' && *p <= '9') {
        const std::size_t k = static_cast<std::size_t>(*p - '1');
        if (k < entry.inserts.size()) {
          out += entry.inserts[k];
          used |= 1u << k;
        }
        ++p;
      } else {
        out += '%';
      }
    }
  }
  bool first = true;
  for (std::size_t k = 0; k < entry.inserts.size(); ++k) {
    if (k < 9 && (used >> k & 1u) != 0) continue;
    out += first ? ": " : ", ";
    out += entry.inserts[k];
    first = false;
  }
  return out;
}

namespace {
// The name an assertion's source goes by in a diagnostic: as given when relative (a component's
// own name such as "nodes\\const" or "platform/kit/parse/LrParser.cpp"), its base name when
// absolute, so that no path of the machine that built the code reaches a user.
std::string SourceName(const char* file) {
  if (file == nullptr) return std::string();
  const std::string_view name(file);
  if (name.empty() || name.front() != '/') return std::string(name);
  return std::string(name.substr(name.find_last_of('/') + 1));
}
}  // namespace

void _CL_ASSERT(const char* file, int line, const char* expression) {
  const std::string source = SourceName(file);
  Asserts.push_back({source, line, expression ? expression : ""});
  if (ErrorTable)
    ErrorTable->Post(kSeverityInternal, core::FileCoordinate(), kInternalErrorCode,
                     {source, std::to_string(line), expression ? expression : ""});
}

const std::vector<AssertRecord>& AssertLog() { return Asserts; }
void ClearAssertLog() { Asserts.clear(); }
