#include "run/command_line.h"

#include <optional>

#include "run/banner.h"

namespace trivelandoram {
namespace {

constexpr std::string_view kEncodingOption = "--encoding";

std::optional<EncodingChoice> encodingNamed(std::string_view value) {
  if (value == "auto") return EncodingChoice::kAuto;
  if (value == "utf-8") return EncodingChoice::kUtf8;
  if (value == "cp852") return EncodingChoice::kCp852;
  return std::nullopt;
}

CommandLine refuse(std::string what) {
  CommandLine refused;
  refused.action = CommandLine::Action::kRefuse;
  refused.error = what + "; see trivelandoram --help";
  return refused;
}

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text).push_back('"');
  return out;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine command;
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == kEncodingOption || argument.starts_with("--encoding=")) {
      std::string_view value;
      if (argument == kEncodingOption) {
        if (i + 1 == arguments.size()) return refuse("--encoding needs a value (auto, utf-8 or cp852)");
        value = arguments[++i];
      } else {
        value = argument.substr(kEncodingOption.size() + 1);
      }
      const auto encoding = encodingNamed(value);
      if (!encoding) return refuse("bad value " + quoted(value) + " for --encoding (auto, utf-8 or cp852)");
      command.encoding = *encoding;
    } else if (argument.starts_with("-")) {
      return refuse("unknown option " + quoted(argument));
    } else {
      return refuse("unexpected argument " + quoted(argument) + " (the program asks for what it needs)");
    }
  }
  if (help) {
    command.action = CommandLine::Action::kHelp;
  } else if (version) {
    command.action = CommandLine::Action::kVersion;
  }
  return command;
}

std::string helpText(std::string_view line_end) {
  constexpr std::string_view kLines[] = {
      "Usage: trivelandoram [--encoding=auto|utf-8|cp852]",
      "       trivelandoram --help | --version",
      "",
      "Encodes, decodes, or encodes and then decodes one line of lowercase",
      "Hungarian text with the cascade cipher, and shows every step. The",
      "program asks on the console for a menu item (1 encoding, 2 decoding,",
      "3 both), the text and the name of a report file; the report, in code",
      "page 1250, is created (or replaced) under that name, relative to the",
      "current folder, and holds the whole protocol of the run.",
      "",
      "Options:",
      "  --encoding=auto   the console streams are UTF-8 where they are a",
      "                    terminal whose locale is UTF-8, else code page 852",
      "                    (the default)",
      "  --encoding=utf-8  standard input, output and error are UTF-8",
      "  --encoding=cp852  standard input, output and error are code page 852",
      "  --help            shows this text",
      "  --version         shows the version and the license",
      "",
      "On a terminal, the end-of-input key (Ctrl-D; Ctrl-Z and Enter on",
      "Windows) ends the text or a wait; at the menu or the file name it ends",
      "the run.",
      "",
      "Exit status: 0 after the closing prompt; 1 when a read or write fails,",
      "the report cannot be created, the menu answer is no number, or the",
      "input ends where an answer is needed; 2 for a wrong command line.",
  };
  std::string text;
  for (const std::string_view line : kLines) text.append(line).append(line_end);
  return text;
}

std::string versionText(std::string_view line_end) {
  std::string text = "trivelandoram " TRIVELANDORAM_VERSION " (";
  text.append(kVersionName).append(")").append(line_end);
  text.append("Copyright (c) 2026 The trivelandoram authors; MIT License, see LICENSE.").append(line_end);
  return text;
}

}  // namespace trivelandoram
