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

// A paragraph of --help: as POSIX systems have it, and where Windows
// decides otherwise, as Windows has it (empty: the same).
struct Paragraph {
  Translated posix;
  Translated windows = {};
};

// The paragraphs of --help; an empty line stands between two of them.
constexpr Paragraph kHelp[] = {
    {{"Usage: trivelandoram [--encoding=auto|utf-8|cp852]\n"
      "       trivelandoram --encode | --decode [--encoding=...] [TEXT...]\n"
      "       trivelandoram -h | --help\n"
      "       trivelandoram -V | --version",
      "Használat: trivelandoram [--encoding=auto|utf-8|cp852]\n"
      "           trivelandoram --encode | --decode [--encoding=...] [SZÖVEG...]\n"
      "           trivelandoram -h | --help\n"
      "           trivelandoram -V | --version"},
     {"Usage: trivelandoram [--encoding=auto|utf-8|cp852]\n"
      "       trivelandoram --encode | --decode [--encoding=...] [TEXT...]\n"
      "       trivelandoram -h | --help | /?\n"
      "       trivelandoram -V | --version",
      "Használat: trivelandoram [--encoding=auto|utf-8|cp852]\n"
      "           trivelandoram --encode | --decode [--encoding=...] [SZÖVEG...]\n"
      "           trivelandoram -h | --help | /?\n"
      "           trivelandoram -V | --version"}},
    {{"Encodes, decodes, or encodes and then decodes one line of lowercase\n"
      "Hungarian text with the cascade cipher, and shows every step. The\n"
      "program asks on the console for a menu item (1 encoding, 2 decoding,\n"
      "3 both), the text and the name of a report file; the report, in code\n"
      "page 1250, is created (or replaced) under that name, relative to the\n"
      "current folder, and holds the whole protocol of the run. The dialogue\n"
      "takes no arguments.",
      "Egy sor kisbetűs magyar szöveget kódol, dekódol, vagy kódol és utána\n"
      "dekódol a kaszkád rejtjellel, és minden lépést megmutat. A konzolon\n"
      "bekéri a menüpontot (1 kódolás, 2 dekódolás, 3 mindkettő), a szöveget\n"
      "és a kifile nevét. A számításokat ilyen nevű fájlba írjuk, az aktuális\n"
      "mappához képest (ha már létezik, felülírjuk), 1250-es kódlappal: ebben\n"
      "áll a futás teljes jegyzőkönyve. A párbeszéd parancssori argumentumot\n"
      "nem kér."}},
    {{"With --encode or --decode it is a filter, for scripts: each TEXT, or\n"
      "without one each line of standard input, is a text of at most 200\n"
      "letters of the alphabet (a blank or _ for the space), and gives one\n"
      "line, the text encoded or decoded (_ for the space); no dialogue, no\n"
      "report. A text with anything else, or more letters, stops it with a\n"
      "message naming the line (or the argument) and the character, and\n"
      "status 1, after the lines before it. For example:\n"
      "  echo szia | trivelandoram --encode      prints kimh\n"
      "  trivelandoram --decode kimh             prints szia",
      "A --encode vagy a --decode kapcsolóval szűrő, szkriptekhez: minden\n"
      "SZÖVEG, vagy ha nincs ilyen, a szabványos bemenet minden sora egy\n"
      "legfeljebb 200 betűs szöveg a betűkészletből (szóköz vagy _ a szóköz\n"
      "betűje), és egy sort ad: a kódolt vagy dekódolt szöveget (a szóköz _);\n"
      "párbeszéd és kifile nélkül. Ha egy szövegben más is áll, vagy több betű,\n"
      "a szűrő megáll: az üzenet megnevezi a sort (vagy az argumentumot) és a\n"
      "karaktert, a kilépési állapot 1, az előtte álló sorok kiírva. Például:\n"
      "  echo szia | trivelandoram --encode      kiírja: kimh\n"
      "  trivelandoram --decode kimh             kiírja: szia"},
     // cmd passes the blank before a pipe on to echo, and a blank is a
     // letter: its example has none there.
     {"With --encode or --decode it is a filter, for scripts: each TEXT, or\n"
      "without one each line of standard input, is a text of at most 200\n"
      "letters of the alphabet (a blank or _ for the space), and gives one\n"
      "line, the text encoded or decoded (_ for the space); no dialogue, no\n"
      "report. A text with anything else, or more letters, stops it with a\n"
      "message naming the line (or the argument) and the character, and\n"
      "status 1, after the lines before it. For example:\n"
      "  echo szia| trivelandoram --encode       prints kimh\n"
      "  trivelandoram --decode kimh             prints szia",
      "A --encode vagy a --decode kapcsolóval szűrő, szkriptekhez: minden\n"
      "SZÖVEG, vagy ha nincs ilyen, a szabványos bemenet minden sora egy\n"
      "legfeljebb 200 betűs szöveg a betűkészletből (szóköz vagy _ a szóköz\n"
      "betűje), és egy sort ad: a kódolt vagy dekódolt szöveget (a szóköz _);\n"
      "párbeszéd és kifile nélkül. Ha egy szövegben más is áll, vagy több betű,\n"
      "a szűrő megáll: az üzenet megnevezi a sort (vagy az argumentumot) és a\n"
      "karaktert, a kilépési állapot 1, az előtte álló sorok kiírva. Például:\n"
      "  echo szia| trivelandoram --encode       kiírja: kimh\n"
      "  trivelandoram --decode kimh             kiírja: szia"}},
    {{"Options:\n"
      "  --encoding=VALUE, --encoding VALUE\n"
      "                    how standard input, output and error are encoded\n"
      "                    (the value in any case):\n"
      "    auto            the default: a terminal is UTF-8 when its locale's\n"
      "                    character set is UTF-8 or when the locale names none\n"
      "                    (LC_ALL, LC_CTYPE and LANG unset or empty, C, POSIX);\n"
      "                    a terminal whose locale names another character set,\n"
      "                    and every pipe and file, get code page 852; this\n"
      "                    text, that of --version and the filter's follow\n"
      "                    the locale on every stream, pipes and files too;\n"
      "                    under a character set other than UTF-8, 852 and\n"
      "                    1250 this text and that of --version are English\n"
      "    utf-8, utf8     UTF-8, terminal or not\n"
      "    cp852, 852, ibm852\n"
      "                    code page 852 bytes as they are: for a console that\n"
      "                    really shows 852\n"
      "  --encode          encodes each text: the filter\n"
      "  --decode          decodes each text: the filter\n"
      "  -h, --help        shows this text\n"
      "  -V, --version     shows the version and the license\n"
      "  --                ends the options: each argument after it is a TEXT,\n"
      "                    even one that starts with a hyphen",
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
      "                    szöveg, a --version szövege és a szűrő csövön és\n"
      "                    fájlban is a területi beállítást követi; ha ennek\n"
      "                    karakterkészlete nem UTF-8, 852 vagy 1250, ez a\n"
      "                    szöveg és a --version szövege angol\n"
      "    utf-8, utf8     UTF-8, akár terminál, akár nem\n"
      "    cp852, 852, ibm852\n"
      "                    a 852-es kódlap bájtjai változatlanul: olyan\n"
      "                    konzolhoz, amely valóban a 852-es kódlapot használja\n"
      "  --encode          minden szöveget kódol: a szűrő\n"
      "  --decode          minden szöveget dekódol: a szűrő\n"
      "  -h, --help        megmutatja ezt a szöveget\n"
      "  -V, --version     megmutatja a változatot és a licencet\n"
      "  --                a kapcsolók vége: minden utána álló argumentum\n"
      "                    SZÖVEG, akkor is, ha kötőjellel kezdődik"},
     {"Options:\n"
      "  --encoding=VALUE, --encoding VALUE\n"
      "                    how standard input, output and error are encoded\n"
      "                    (the value in any case):\n"
      "    auto            the default: a console is read and written through\n"
      "                    its wide (UTF-16) calls; every pipe and file gets\n"
      "                    code page 852; this text, that of --version and\n"
      "                    the filter's, on a pipe or a file, follow the OEM\n"
      "                    code page: UTF-8 where it is 65001, 852 otherwise\n"
      "    utf-8, utf8     UTF-8 on pipes and files; a console still through\n"
      "                    its wide calls\n"
      "    cp852, 852, ibm852\n"
      "                    code page 852 bytes as they are, on a console too:\n"
      "                    for a console that really shows 852\n"
      "  --encode          encodes each text: the filter\n"
      "  --decode          decodes each text: the filter\n"
      "  -h, --help, /?    shows this text\n"
      "  -V, --version     shows the version and the license\n"
      "  --                ends the options: each argument after it is a TEXT,\n"
      "                    even one that starts with a hyphen",
      "Kapcsolók:\n"
      "  --encoding=ÉRTÉK, --encoding ÉRTÉK\n"
      "                    a szabványos bemenet, kimenet és hibakimenet\n"
      "                    kódolása (az értéknél a kis- és nagybetű nem számít):\n"
      "    auto            az alapértelmezés: a konzolt széles karakteres\n"
      "                    (UTF-16) hívásokkal olvassuk és írjuk; minden cső\n"
      "                    és fájl 852-es kódlapot kap; ez a szöveg, a\n"
      "                    --version szövege és a szűrő csövön és fájlban az\n"
      "                    OEM kódlapot követi: UTF-8, ha az 65001, különben\n"
      "                    852\n"
      "    utf-8, utf8     UTF-8 csövön és fájlban; a konzolt továbbra is\n"
      "                    széles karakteres hívásokkal kezeljük\n"
      "    cp852, 852, ibm852\n"
      "                    a 852-es kódlap bájtjai változatlanul, konzolon is:\n"
      "                    olyan konzolhoz, amely valóban a 852-es kódlapot\n"
      "                    használja\n"
      "  --encode          minden szöveget kódol: a szűrő\n"
      "  --decode          minden szöveget dekódol: a szűrő\n"
      "  -h, --help, /?    megmutatja ezt a szöveget\n"
      "  -V, --version     megmutatja a változatot és a licencet\n"
      "  --                a kapcsolók vége: minden utána álló argumentum\n"
      "                    SZÖVEG, akkor is, ha kötőjellel kezdődik"}},
    {{"On Windows a console is read and written through its wide (UTF-16)\n"
      "calls, so its characters are right whatever its code page.",
      "Windowson a konzolt széles karakteres (UTF-16) hívásokkal olvassuk és\n"
      "írjuk, így a betűk bármilyen kódlap mellett helyesen jelennek meg."},
     {"A console's characters are right whatever its code page (chcp): the\n"
      "program sets nothing on it, neither code page nor mode.",
      "A konzol betűi bármilyen kódlap (chcp) mellett helyesen jelennek meg:\n"
      "a program semmit sem állít rajta, sem kódlapot, sem módot."}},
    {{"This text and that of --version are in Hungarian or in English, as\n"
      "gettext would choose: in the first of the two that LANGUAGE, a list such\n"
      "as de:hu, names, unless the message locale (the first of LC_ALL,\n"
      "LC_MESSAGES and LANG that is set) is C or POSIX; without LANGUAGE, in the\n"
      "language of that locale; in English for any other.",
      "Ez a szöveg és a --version szövege magyarul vagy angolul jelenik meg,\n"
      "ahogy a gettext választana: a kettő közül azon, amelyet a LANGUAGE listája\n"
      "(például de:hu) előbb nevez meg, hacsak az üzenetek területi beállítása\n"
      "(az LC_ALL, LC_MESSAGES és LANG közül az első megadott) nem C vagy POSIX;\n"
      "LANGUAGE nélkül e beállítás nyelvén; minden más nyelv helyett angolul."},
     {"This text and that of --version are in Hungarian where the display\n"
      "language of Windows is Hungarian, and in English otherwise.",
      "Ez a szöveg és a --version szövege magyarul jelenik meg, ha a Windows\n"
      "megjelenítési nyelve magyar, különben angolul."}},
    {{"On a terminal, the end-of-input key (Ctrl-D; Ctrl-Z and Enter on\n"
      "Windows) ends the text or a wait; at the menu or the file name it ends\n"
      "the run.",
      "Terminálon a bevitel végét jelző billentyű (Ctrl-D; Windowson Ctrl-Z,\n"
      "majd Enter) lezárja a szöveget vagy a várakozást; a menünél és a fájl\n"
      "nevénél befejezi a futást."},
     {"On a console, the end-of-input key (Ctrl-Z, then Enter) ends the text\n"
      "or a wait; at the menu or the file name it ends the run.",
      "Konzolon a bevitel végét jelző billentyű (Ctrl-Z, majd Enter) lezárja\n"
      "a szöveget vagy a várakozást; a menünél és a fájl nevénél befejezi a\n"
      "futást."}},
    {{"Exit status: 0 after the closing prompt, and after the filter's last\n"
      "text; 1 when a read or write fails (a file-size limit included), the\n"
      "report cannot be created, the menu answer is no number, the input ends\n"
      "where an answer is needed, or the filter refuses a text; 2 for a wrong\n"
      "command line.",
      "Kilépési állapot: 0 a záró kérdés után, és a szűrő utolsó szövege után;\n"
      "1, ha egy olvasás vagy írás nem sikerül (a fájlméret-korlát miatt is), a\n"
      "kifile nem hozható létre, a menüre adott válasz nem szám, a bemenet ott\n"
      "ér véget, ahol még válasz kell, vagy a szűrő visszautasít egy szöveget;\n"
      "2 hibás parancssornál."}},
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

const HelpSystem kHelpSystem = TRIVELANDORAM_WINDOWS_HELP ? HelpSystem::kWindows : HelpSystem::kPosix;

std::string helpText(Language language, std::string_view line_end, HelpSystem system) {
  std::string text;
  for (const Paragraph& paragraph : kHelp) {
    if (!text.empty()) text.append(line_end);
    const bool own = system == HelpSystem::kWindows && !paragraph.windows.english.empty();
    appendLines(in(own ? paragraph.windows : paragraph.posix, language), line_end, text);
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
