#include "app/option_faults.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "draws/messages.h"

namespace app {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An option's word, not a value such as -3 or the "-" of standard input.
bool looksLikeOption(const std::string& word) {
  return word.size() >= 2 && word[0] == '-' && (isLetter(word[1]) || (word[1] == '-' && word.size() > 2));
}

// The option a word names: "--output" of "--output=x", "-h" of "-hV".
std::string optionName(const std::string& word) {
  if (word[1] != '-') return word.substr(0, 2);
  return word.substr(0, word.find('='));
}

const CLI::Option* optionNamed(const CLI::App& command, const std::string& name) {
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& longName : option->get_lnames()) {
      if (name == "--" + longName) return option;
    }
    for (const std::string& shortName : option->get_snames()) {
      if (name == "-" + shortName) return option;
    }
  }
  return nullptr;
}

std::vector<std::string> longNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// How many letters to put in, take out or change to make one word the other.
size_t editDistance(std::string_view from, std::string_view to) {
  std::vector<size_t> row(to.size() + 1);
  for (size_t at = 0; at <= to.size(); ++at) row[at] = at;
  for (size_t i = 1; i <= from.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= to.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

// The option the word most likely meant: the one it begins (a shortened
// name), else the nearest within two slips; empty when none is near.
std::string nearestOption(const std::string& typed, const std::vector<std::string>& known) {
  for (const std::string& name : known) {
    if (typed.size() > 2 && name.size() > typed.size() && name.compare(0, typed.size(), typed) == 0) return name;
  }
  std::string nearest;
  size_t best = 3;
  for (const std::string& name : known) {
    const size_t distance = editDistance(typed, name);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

OptionFault describe(const std::string& name, const CLI::App& command, const CLI::App& program) {
  const std::string meant = nearestOption(name, longNames(command));
  OptionFault unknown;
  unknown.message = meant.empty() ? draws::formatText(_("unknown option %s"), name.c_str())
                                  : draws::formatText(_("unknown option %s; did you mean %s?"), name.c_str(),
                                                      meant.c_str());
  if (&command != &program) unknown.command = " " + command.get_name();
  return unknown;
}

}  // namespace

OptionFault findOptionFault(const CLI::App& program, int argc, const char* const* argv) {
  const CLI::App* command = &program;
  for (int at = 1; at < argc; ++at) {
    const std::string word = argv[at];
    if (word == "--") break;
    if (!looksLikeOption(word)) {
      // The first bare word names the command; any other word is the parser's.
      if (command != &program) continue;
      const std::vector<const CLI::App*> named =
          program.get_subcommands([&](const CLI::App* each) { return each->get_name() == word; });
      if (named.empty()) break;
      command = named.front();
      continue;
    }
    const std::string name = optionName(word);
    const CLI::Option* option = optionNamed(*command, name);
    if (option == nullptr) return describe(name, *command, program);
    // The value of `--output x` is the parser's; a word that looks like an
    // option is no value to the parser either, and is looked at in turn.
    const bool valueAttached = word.find('=') != std::string::npos || (word[1] != '-' && word.size() > 2);
    if (word.size() == name.size() + 1 && word.back() == '=' && option->get_items_expected_min() > 0) {
      OptionFault empty;
      empty.message = draws::formatText(_("%s needs a value, not an empty one"), name.c_str());
      if (command != &program) empty.command = " " + command->get_name();
      return empty;
    }
    if (!valueAttached && option->get_items_expected_min() > 0 && at + 1 < argc) {
      const std::string next = argv[at + 1];
      if (next != "--" && !looksLikeOption(next)) ++at;
    }
  }
  return {};
}

}  // namespace app
