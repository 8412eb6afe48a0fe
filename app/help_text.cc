#include "app/help_text.h"


namespace trivelandoram {
namespace {

// One block of text in both languages, side by side, lines split by "\n".
// A table rather than gettext catalogues: there are two short texts, the
// program is linked statically, and it has no locale files to install or to
// find at run time.
struct Translated {
  std::string_view english;
  std::string_view hungarian;
};

// The paragraphs of --help; an empty line stands between two of them.
constexpr Translated kHelp[] = {
    {"Usage: trivelandoram [--encoding=auto|utf-8|cp852]\n"
     "       trivelandoram -h | --help\n"
     "       trivelandoram -V | --version",
     "Használat: trivelandoram [--encoding=auto|utf-8|cp852]\n"
     "           trivelandoram -h | --help\n"
     "           trivelandoram -V | --version"},
    {"Encodes, decodes, or encodes and then decodes one line of lowercase\n"
     "Hungarian text with the cascade cipher, and shows every step. The\n"
     "program asks on the console for a menu item (1 encoding, 2 decoding,\n"
     "3 both), the text and the name of a report file; the report, in code\n"
     "page 1250, is created (or replaced) under that name, relative to the\n"
     "current folder, and holds the whole protocol of the run. The program\n"
     "takes no arguments for its work.",
     "Egy sor kisbetűs magyar szöveget kódol, dekódol, vagy kódol és utána\n"
     "dekódol a kaszkád rejtjellel, és minden lépést megmutat. A konzolon\n"
     "bekéri a menüpontot (1 kódolás, 2 dekódolás, 3 mindkettő), a szöveget\n"
     "és a kifile nevét. A számításokat ilyen nevű fájlba írjuk, az aktuális\n"
     "mappához képest (ha már létezik, felülírjuk), 1250-es kódlappal: ebben\n"
     "áll a futás teljes jegyzőkönyve. Parancssori argumentumot a munkájához\n"
     "nem kér a program."},
    {"Options:\n"
     "  --encoding=VALUE, --encoding VALUE\n"
     "                    how standard input, output and error are encoded\n"
     "                    (the value in any case):\n"
     "    auto            the default: a terminal is UTF-8 when its locale's\n"
     "                    character set is UTF-8 or when the locale names none\n"
     "                    (LC_ALL, LC_CTYPE and LANG unset or empty, C, POSIX);\n"
     "                    a terminal whose locale names another character set,\n"
     "                    and every pipe and file, get code page 852; this\n"
     "                    text and that of --version follow the locale on\n"
     "                    every stream, pipes and files too\n"
     "    utf-8, utf8     UTF-8, terminal or not\n"
     "    cp852, 852, ibm852\n"
     "                    code page 852 bytes as they are: for a console that\n"
     "                    really shows 852\n"
     "  -h, --help        shows this text\n"
     "  -V, --version     shows the version and the license\n"
     "  --                ends the options (no argument may follow)",
     "Kapcsolók:\n"
     "  --encoding=ÉRTÉK, --encoding ÉRTÉK\n"
     "                    a szabványos bemenet, kimenet és hibakimenet\n"
     "                    kódolása (az értéknél a kis- és nagybetű nem számít):\n"
     "    auto            az alapértelmezés: a terminál UTF-8, ha a területi\n"
     "                    beállítás (locale) karakterkészlete UTF-8, vagy ha a\n"
     "                    beállítás nem nevez meg karakterkészletet (az LC_ALL,\n"
     "                    az LC_CTYPE és a LANG nincs megadva vagy üres, C,\n"
     "                    POSIX); a más karakterkészletű terminál, valamint\n"
     "                    minden cső és fájl 852-es kódlapot kap; ez a\n"
     "                    szöveg és a --version szövege csövön és fájlban is\n"
     "                    a területi beállítást követi\n"
     "    utf-8, utf8     UTF-8, akár terminál, akár nem\n"
     "    cp852, 852, ibm852\n"
     "                    a 852-es kódlap bájtjai változatlanul: olyan\n"
     "                    konzolhoz, amely valóban a 852-es kódlapot használja\n"
     "  -h, --help        megmutatja ezt a szöveget\n"
     "  -V, --version     megmutatja a változatot és a licencet\n"
     "  --                a kapcsolók vége (utána sem állhat argumentum)"},
    {"On Windows a console is read and written through its wide (UTF-16)\n"
     "calls, so its characters are right whatever its code page.",
     "Windowson a konzolt széles karakteres (UTF-16) hívásokkal olvassuk és\n"
     "írjuk, így a betűk bármilyen kódlap mellett helyesen jelennek meg."},
    {"This text and that of --version are in Hungarian where the message\n"
     "locale (the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set)\n"
     "names Hungarian, and in English otherwise.",
     "Ez a szöveg és a --version szövege magyarul jelenik meg, ha az üzenetek\n"
     "területi beállítása (a LANGUAGE, LC_ALL, LC_MESSAGES és LANG közül az\n"
     "első megadott) magyar, különben angolul."},
    {"On a terminal, the end-of-input key (Ctrl-D; Ctrl-Z and Enter on\n"
     "Windows) ends the text or a wait; at the menu or the file name it ends\n"
     "the run.",
     "Terminálon a bevitel végét jelző billentyű (Ctrl-D; Windowson Ctrl-Z,\n"
     "majd Enter) lezárja a szöveget vagy a várakozást; a menünél és a fájl\n"
     "nevénél befejezi a futást."},
    {"Exit status: 0 after the closing prompt; 1 when a read or write fails\n"
     "(a file-size limit included), the report cannot be created, the menu\n"
     "answer is no number, or the input ends where an answer is needed; 2 for\n"
     "a wrong command line.",
     "Kilépési állapot: 0 a záró kérdés után; 1, ha egy olvasás vagy írás nem\n"
     "sikerül (a fájlméret-korlát miatt is), a kifile nem hozható létre, a\n"
     "menüre adott válasz nem szám, vagy a bemenet ott ér véget, ahol még\n"
     "válasz kell; 2 hibás parancssornál."},
};

// The lines of --version after the first, which names the program.
constexpr Translated kVersionNotice = {
    "Copyright (c) 2026 The trivelandoram authors.\n"
    "MIT License: you may use, copy, change and share it freely.\n"
    "There is NO WARRANTY, to the extent permitted by law.",
    "Copyright (c) 2026 A trivelandoram szerzői.\n"
    "MIT licenc: szabadon használható, másolható, módosítható és továbbadható.\n"
    "NINCS RÁ GARANCIA, a jogszabályok által megengedett mértékig."};

std::string_view in(const Translated& text, Language language) {
  return language == Language::kHungarian ? text.hungarian : text.english;
}

// Appends `lines`, each followed by `line_end`.
void appendLines(std::string_view lines, std::string_view line_end, std::string& out) {
  while (true) {
    const auto end = lines.find('\n');
    out.append(lines.substr(0, end)).append(line_end);
    if (end == std::string_view::npos) return;
    lines.remove_prefix(end + 1);
  }
}

}  // namespace

std::string helpText(Language language, std::string_view line_end) {
  std::string text;
  for (const Translated& paragraph : kHelp) {
    if (!text.empty()) text.append(line_end);
    appendLines(in(paragraph, language), line_end, text);
  }
  return text;
}

std::string versionText(Language language, std::string_view version, std::string_view name,
                        std::string_view line_end) {
  std::string text = "trivelandoram ";
  text.append(version).append(" (").append(name).append(")").append(line_end);
  appendLines(in(kVersionNotice, language), line_end, text);
  return text;
}

}  // namespace trivelandoram
