// No string id of a library carries two different texts in one language.
// windres keeps one of two such entries without a word, so the scripts
// themselves are read: the test program embeds them as RCDATA named by the
// file name in capitals with the dot as an underscore.
#pragma once

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace resourcescripts {

// "Strings.rc" is embedded as STRINGS_RC.
inline std::string EmbeddedScript(const std::string& name) {
  std::wstring wide;
  for (char c : name)
    wide += c == '.' ? L'_' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
  HRSRC found = FindResourceW(nullptr, wide.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  if (!loaded)
    return {};
  return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found));
}

inline std::string Trimmed(const std::string& text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start])))
    ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  return text.substr(start, end - start);
}

inline std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += c;
  return out;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(Trimmed(line));
  return lines;
}

// "#define NAME 123" of the id header.
inline std::map<std::string, long> Defines(const std::string& header) {
  std::map<std::string, long> ids;
  for (const std::string& line : Lines(header)) {
    std::istringstream words(line);
    std::string directive, name, value;
    if (words >> directive >> name >> value && directive == "#define")
      ids[name] = std::strtol(value.c_str(), nullptr, 0);
  }
  return ids;
}

// The scripts a library's main script includes by quoted name.
inline std::vector<std::string> IncludedScripts(const std::string& script) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(script)) {
    if (line.rfind("#include \"", 0) != 0)
      continue;
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    const std::string name = line.substr(open + 1, close - open - 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".rc") == 0)
      names.push_back(name);
  }
  return names;
}

struct StringEntry {
  std::string text;
  std::string where;
};

// Adds the string-table entries of one script, keyed by language and id;
// a second, different text of a key is reported.
inline void CollectStrings(const std::string& scriptName, const std::string& script,
                    const std::map<std::string, long>& ids,
                    std::map<std::pair<std::string, long>, StringEntry>& entries,
                    std::vector<std::string>& faults) {
  std::string language = "(none)";
  bool inTable = false;
  bool inBlock = false;
  int lineNumber = 0;
  for (const std::string& line : Lines(script)) {
    ++lineNumber;
    if (line.empty() || line.rfind("//", 0) == 0)
      continue;
    if (line.rfind("LANGUAGE", 0) == 0 && !inBlock) {
      language = WithoutBlanks(line.substr(8));
      continue;
    }
    if (line.rfind("STRINGTABLE", 0) == 0) {
      inTable = true;
      continue;
    }
    if (inTable && !inBlock && (line == "BEGIN" || line == "{")) {
      inBlock = true;
      continue;
    }
    if (inBlock && (line == "END" || line == "}")) {
      inTable = inBlock = false;
      continue;
    }
    if (!inBlock)
      continue;
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos)
      continue;
    std::string idText = Trimmed(line.substr(0, quote));
    if (!idText.empty() && idText.back() == ',')
      idText = Trimmed(idText.substr(0, idText.size() - 1));
    long id = 0;
    if (std::isdigit(static_cast<unsigned char>(idText[0]))) {
      id = std::strtol(idText.c_str(), nullptr, 0);
    } else if (ids.count(idText)) {
      id = ids.at(idText);
    } else {
      faults.push_back(scriptName + ":" + std::to_string(lineNumber) + ": unknown id " + idText);
      continue;
    }
    const std::string text = line.substr(quote);
    const std::string where = scriptName + ":" + std::to_string(lineNumber);
    const auto key = std::make_pair(language, id);
    const auto known = entries.find(key);
    if (known == entries.end())
      entries[key] = {text, where};
    else if (known->second.text != text)
      faults.push_back(where + ": id " + std::to_string(id) + " (" + language + ") is " + text + ", but " +
                       known->second.where + " gave it " + known->second.text);
  }
}


// The faults of a library whose test program embeds its main script (e.g.
// "orvanel.rc"), its id header "resource.h" and every script the main one
// includes; entries counts the texts found.
inline std::vector<std::string> LibraryFaults(const std::string& mainName, const std::string& embedList,
                                              std::size_t& entryCount) {
  std::vector<std::string> faults;
  const std::string main = EmbeddedScript(mainName);
  const std::string header = EmbeddedScript("resource.h");
  if (main.empty() || header.empty()) {
    faults.push_back(mainName + " or resource.h is not embedded: add it to " + embedList);
    return faults;
  }
  const std::map<std::string, long> ids = Defines(header);
  std::map<std::pair<std::string, long>, StringEntry> entries;
  CollectStrings(mainName, main, ids, entries, faults);
  const std::vector<std::string> scripts = IncludedScripts(main);
  if (scripts.empty())
    faults.push_back(mainName + " includes no script");
  for (const std::string& name : scripts) {
    const std::string script = EmbeddedScript(name);
    if (script.empty()) {
      faults.push_back(name + " is not embedded: add it to " + embedList);
      continue;
    }
    CollectStrings(name, script, ids, entries, faults);
  }
  entryCount = entries.size();
  return faults;
}

}  // namespace resourcescripts
