// The end-to-end scenarios as the scripted user plays them: what it waits to see, then what it
// does. The fixtures come from e2e_test.cpp, which also checks the files, output and exit code.
#include "tests/e2e/person.h"
#include "tests/e2e/fixtures.h"
#include <vector>

#define WAIT(what, ...)                               \
  {                                                   \
    what, [] { return (bool)(__VA_ARGS__); }, nullptr \
  }
#define DO(what, ...)                  \
  {                                    \
    what, nullptr, [] { __VA_ARGS__; } \
  }

static const char* const title = "Trelmowa wersja 1.1";
static const char* const infotitle = "info - Trelmowa wersja 1.1";

static bool idle() { return mainw() != nullptr && !boxopen(); }
static bool up() { return idle() && entrycount() > 0 && !pane().empty() && focused(panew()); }
static bool inlist() { return idle() && focused(listw()); }
static bool inpane() { return idle() && focused(panew()); }
static bool box(const char* cap, const char* body) {
  return boxopen() && !dialogopen() && caption() == cap && boxtext() == body;
}
static bool dialogfor(const char* name) {
  return dialogopen() && caption() == std::string("Zmiana nazwy pliku") + name &&
         itemtext(12) == "&Nowa nazwa:" && itemtext(13).empty() && itemtext(IDOK) == "OK" &&
         itemtext(IDCANCEL) == "Anuluj" && focused(GetDlgItem(active(), 13));
}
// Drives follow the other entries (which drives there are is the platform's: Wine has C: and Z:).
static bool drivesok() { return !drives().empty() && entryat(6).rfind("[-", 0) == 0; }
static std::string firstdrive() { return drives().substr(0, 5); }
static bool shows(const char* name, const std::string& body) {
  return pane() == header(name, (int)body.size()) + body;
}

static const step scstart[] = {
  WAIT("the program is up", up()),
  WAIT("the title", text(mainw()) == title),
  WAIT("the help text, 642 characters", pane() == helptext() && pane().size() == 642),
  // Windows' own listing order: [..] sorts before the folders by the locale's comparison.
  WAIT("files, then the parent and folders", entries() == "a.txt|b.txt|C.txt|[..]|[alfa]|[zeta]"),
  WAIT("then the drives", drivesok()),
  WAIT("the first entry selected", selindex() == 0),
  DO("close by the close box", closebox()),
};

static const step sckeys[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Tab", press(VK_TAB)),
  WAIT("the pane has the focus", inpane()),
  DO("Shift+Tab", shiftpress(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Shift+Tab", shiftpress(VK_TAB)),
  // Tab and Shift+Tab each left the pane once: neither typed a tab into it.
  WAIT("the pane has the focus, its text as it was", inpane() && pane() == helptext()),
  DO("F2 F6 F8 Delete Backspace in the pane, then x", press(VK_F2); press(VK_F6); press(VK_F8);
     press(VK_DELETE); press(VK_BACK); typetext("x")),
  // The caret was at the start: Delete took the T, Backspace had nothing before it.
  WAIT("the pane edited as text, no box", inpane() && pane() == "x" + helptext().substr(1)),
  WAIT("the list as it was", entries() == "a.txt|[..]|[sub]" && selindex() == 0),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Down, Down", press(VK_DOWN); press(VK_DOWN)),
  WAIT("the third entry selected", selindex() == 2),
  DO("type a", typetext("a")),
  WAIT("a.txt selected as the list box does, nothing opened",
       inlist() && selected() == "a.txt" && pane().find("Nazwa pliku") == std::string::npos),
  DO("Alt+F4", altf4()),
};

static const step scopen[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to tekst.txt", gotoentry("tekst.txt")),
  WAIT("tekst.txt selected", selected() == "tekst.txt"),
  DO("Enter", press(VK_RETURN)),
  WAIT("tekst.txt shown", shows("tekst.txt", text100())),
  WAIT("the pane has the focus, tekst.txt selected again", inpane() && selected() == "tekst.txt"),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("double-click duzy.txt", dblclickentry("duzy.txt")),
  WAIT("the first 20,480 bytes of duzy.txt",
       pane() == header("duzy.txt", 30000) + text30000().substr(0, 20480)),
  WAIT("the pane has the focus, duzy.txt selected", inpane() && selected() == "duzy.txt"),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to zera.bin", gotoentry("zera.bin")),
  WAIT("zera.bin selected", selected() == "zera.bin"),
  DO("Enter", press(VK_RETURN)),
  WAIT("NUL shown as blanks", pane() == header("zera.bin", 17) + withnulsshown() && inpane()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to pusty.txt", gotoentry("pusty.txt")),
  WAIT("pusty.txt selected", selected() == "pusty.txt"),
  // Down is seen only after the pick's refill.
  DO("Enter, then Down", press(VK_RETURN); press(VK_DOWN)),
  WAIT("the pane as it was, the focus still in the list",
       inlist() && selected() == "ro.txt" && pane() == header("zera.bin", 17) + withnulsshown()),
  DO("Enter on ro.txt", press(VK_RETURN)),
  WAIT("ro.txt shown", shows("ro.txt", "tylko do odczytu\r\n")),
  WAIT("ro.txt read-only again", attributes("ro.txt") != INVALID_FILE_ATTRIBUTES &&
                                   (attributes("ro.txt") & FILE_ATTRIBUTE_READONLY)),
  DO("Alt+F4", altf4()),
};

static std::string before;  // what a step found, for a later step to compare
static std::string next;    // the entry after the one a step deletes
static std::string after(const char* e) { return entryat(indexof(e) + 1); }

static const step scnavigate[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to [sub]", gotoentry("[sub]")),
  WAIT("[sub] selected", selected() == "[sub]"),
  DO("Enter", press(VK_RETURN)),
  WAIT("sub listed, first entry selected",
       inlist() && entries() == "inner.txt|[..]|[deep]" && selindex() == 0),
  DO("double-click [deep]", dblclickentry("[deep]")),
  WAIT("deep listed", inlist() && entries() == "x.txt|[..]" && selindex() == 0),
  DO("Backspace", press(VK_BACK)),
  WAIT("sub listed, [deep] selected",
       inlist() && entries() == "inner.txt|[..]|[deep]" && selected() == "[deep]"),
  DO("to [..]", gotoentry("[..]")),
  WAIT("[..] selected", selected() == "[..]"),
  DO("Enter", press(VK_RETURN)),
  WAIT("the start folder listed, [sub] selected",
       inlist() && entries() == "plik.txt|[..]|[sub]" && selected() == "[sub]"),
  // A drive entry whose drive is not there: [-q-] shows a folder -q- that is gone before the pick.
  DO("to [-q-]", gotoentry("[-q-]")),
  WAIT("[-q-] selected", selected() == "[-q-]"),
  DO("another program removes -q-", removedir("-q-")),
  DO("Enter", press(VK_RETURN)),
  WAIT("no message, the same folder, first entry selected",
       inlist() && entries() == "plik.txt|[..]|[sub]" && indexof("[-q-]") < 0 && selindex() == 0),
  DO("to the first drive", before = firstdrive(); gotoentry(before.c_str())),
  WAIT("the drive selected", selected() == before),
  DO("Enter", press(VK_RETURN)),
  WAIT("the drive's root listed, first entry selected",
       inlist() && indexof("[..]") < 0 && entrycount() >= 3 && selindex() == 0),
  DO("Down", press(VK_DOWN)),
  WAIT("the second entry selected", selindex() == 1),
  // Down is seen only after Backspace's refill: the same entry again, then the one after it.
  DO("Backspace, then Down", before = entries() + drives(); press(VK_BACK); press(VK_DOWN)),
  WAIT("still the root, the entry after the second selected",
       inlist() && entries() + drives() == before && selindex() == 2),
  DO("Alt+F4", altf4()),
};

static const step screname[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("F2 on a.txt", gotoentry("a.txt"); press(VK_F2)),
  WAIT("the dialog for a.txt", dialogfor("a.txt")),
  DO("type nowy.txt", typetext("nowy.txt")),
  WAIT("nowy.txt typed", itemtext(13) == "nowy.txt"),
  DO("Enter", press(VK_RETURN)),
  WAIT("renamed, nowy.txt selected",
       inlist() && entries() == "b.txt|c.txt|nowy.txt|[..]" && selected() == "nowy.txt"),
  DO("F6 on b.txt", gotoentry("b.txt"); press(VK_F6)),
  WAIT("the dialog for b.txt, its field empty", dialogfor("b.txt")),
  DO("type x1", typetext("x1")),
  WAIT("x1 typed", itemtext(13) == "x1"),
  DO("click Anuluj", clickitem(IDCANCEL)),
  WAIT("nothing changed",
       inlist() && entries() == "b.txt|c.txt|nowy.txt|[..]" && selected() == "b.txt"),
  DO("F2", press(VK_F2)),
  WAIT("the dialog for b.txt", dialogfor("b.txt")),
  DO("type x2", typetext("x2")),
  WAIT("x2 typed", itemtext(13) == "x2"),
  DO("Escape", press(VK_ESCAPE)),
  WAIT("nothing changed",
       inlist() && entries() == "b.txt|c.txt|nowy.txt|[..]" && selected() == "b.txt"),
  DO("F2", press(VK_F2)),
  WAIT("the dialog for b.txt", dialogfor("b.txt")),
  DO("type x3", typetext("x3")),
  WAIT("x3 typed", itemtext(13) == "x3"),
  DO("the close box", closebox()),
  WAIT("nothing changed",
       inlist() && entries() == "b.txt|c.txt|nowy.txt|[..]" && selected() == "b.txt"),
  DO("F2", press(VK_F2)),
  WAIT("the dialog for b.txt", dialogfor("b.txt")),
  DO("Enter with the field empty", press(VK_RETURN)),
  WAIT("nothing changed",
       inlist() && entries() == "b.txt|c.txt|nowy.txt|[..]" && selected() == "b.txt"),
  DO("Alt+F4", altf4()),
};

static const step screnamefail[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("F2 on b.txt", gotoentry("b.txt"); press(VK_F2)),
  WAIT("the dialog for b.txt", dialogfor("b.txt")),
  DO("type a.txt", typetext("a.txt")),
  WAIT("a.txt typed", itemtext(13) == "a.txt"),
  DO("Enter", press(VK_RETURN)),
  WAIT("code 5", box(infotitle, "Błąd we/wy nr 5 dostęp do pliku zabroniony")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the list as it was",
       inlist() && entries() == "a.txt|b.txt|ro.txt|[..]|[dir]" && selected() == "b.txt"),
  DO("F2 on [dir]", gotoentry("[dir]"); press(VK_F2)),
  WAIT("code 2, no dialog", box(infotitle, "Błąd we/wy nr 2 Nie odnaleziono pliku")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist() && selected() == "[dir]"),
  DO("F6 on ro.txt", gotoentry("ro.txt"); press(VK_F6)),
  WAIT("code 5, no dialog", box(infotitle, "Błąd we/wy nr 5 dostęp do pliku zabroniony")),
  DO("Escape", press(VK_ESCAPE)),
  WAIT("the box gone", inlist() && selected() == "ro.txt"),
  DO("Alt+F4", altf4()),
};

static const step scerase[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Delete on a.txt", gotoentry("a.txt"); press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik a.txt") &&
                         itemtext(IDYES) == "&Tak" && itemtext(IDNO) == "&Nie"),
  DO("click Nie", clickitem(IDNO)),
  WAIT("nothing changed", inlist() && selected() == "a.txt" && exists("a.txt")),
  DO("F8", press(VK_F8)),
  WAIT("the question", box(title, "Czy na pewno skasować plik a.txt")),
  DO("Enter on Tak", press(VK_RETURN)),
  WAIT("a.txt gone, b.txt selected",
       inlist() && indexof("a.txt") < 0 && selected() == "b.txt" && !exists("a.txt")),
  DO("Delete on ro.txt", gotoentry("ro.txt"); next = after("ro.txt"); press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik ro.txt")),
  DO("Enter", press(VK_RETURN)),
  WAIT("ro.txt gone, the next selected",
       inlist() && indexof("ro.txt") < 0 && !exists("ro.txt") && selected() == next),
  DO("Delete on .ukryty", gotoentry(".ukryty"); next = after(".ukryty"); press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik .ukryty")),
  DO("Enter", press(VK_RETURN)),
  WAIT(".ukryty gone, the next selected",
       inlist() && indexof(".ukryty") < 0 && !exists(".ukryty") && selected() == next),
  DO("Delete on [dir]", gotoentry("[dir]"); press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik [dir]")),
  DO("Enter", press(VK_RETURN)),
  WAIT("code 2", box(infotitle, "Błąd we/wy nr 2 Nie odnaleziono pliku")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the folder stays", inlist() && selected() == "[dir]" && exists("dir")),
  DO("F8 on the long name", gotoentry(longname().c_str()); press(VK_F8)),
  WAIT("nothing selected", box(infotitle, "Musisz zaznaczyć plik przed skasowaniem")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist() && selected() == longname()),
  DO("F2", press(VK_F2)),
  WAIT("nothing selected", box(infotitle, "Musisz zaznaczyć element przed zmianą jego nazwy")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist()),
  DO("Alt+F4", altf4()),
};

// held.txt is held open by another program (the test that started this one).
static const step scheld[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to held.txt", gotoentry("held.txt")),
  WAIT("held.txt selected", selected() == "held.txt"),
  DO("Enter, then Down", press(VK_RETURN); press(VK_DOWN)),
  WAIT("nothing shown, no message, the first entry was selected again",
       inlist() && pane() == helptext() && selected() == "held.txt" && indexof("a.txt") == 0),
  DO("F2", press(VK_F2)),
  WAIT("code 5, no dialog", box(infotitle, "Błąd we/wy nr 5 dostęp do pliku zabroniony")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist()),
  DO("Delete", press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik held.txt")),
  DO("Enter", press(VK_RETURN)),
  WAIT("code 5", box(infotitle, "Błąd we/wy nr 5 dostęp do pliku zabroniony")),
  // A delete that failed leaves the file as it was, read-only bit included.
  WAIT("held.txt read-only still", (attributes("held.txt") & FILE_ATTRIBUTE_READONLY) != 0),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone, held.txt listed", inlist() && indexof("held.txt") >= 0),
  DO("Alt+F4", altf4()),
};

static const step scremoved[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("[..] selected in the list", inlist() && selected() == "[..]"),
  DO("Enter", press(VK_RETURN)),
  WAIT("the parent listed, [start] selected", inlist() && selected() == "[start]"),
  DO("another program removes start", removedir("start")),
  WAIT("start gone", !exists("start")),
  DO("close by the close box", closebox()),
};

// A start folder whose text is longer than a short string: up one folder, where the folder left
// is selected by the beginning of its name the cut text still holds, and out.
static const step sclongstart[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Backspace", press(VK_BACK)),
  WAIT("the parent listed, [xxxxxx] selected", inlist() && selected() == "[xxxxxx]"),
  DO("close by the close box", closebox()),
};

// The same start folder, removed meanwhile by another program.
static const step sclongremoved[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Backspace", press(VK_BACK)),
  WAIT("the parent listed, [xxxxxx] selected", inlist() && selected() == "[xxxxxx]"),
  DO("another program removes xxxxxx", removedir("xxxxxx")),
  WAIT("xxxxxx gone", !exists("xxxxxx")),
  DO("close by the close box", closebox()),
};

// A file the user may read but not write, as an ordinary user meets /etc/passwd.
static const step scetc[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to passwd", gotoentry("passwd")),
  WAIT("passwd selected", selected() == "passwd"),
  DO("Enter", press(VK_RETURN)),
  WAIT("passwd shown", inpane() && shows("passwd", readfile("passwd").substr(0, 20480))),
  DO("Alt+F4", altf4()),
};

// Files of 2 GiB and more show their true size and their first 20,480 bytes.
static const step scbig[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on trzy.bin", gotoentry("trzy.bin"); press(VK_RETURN)),
  WAIT("3 GiB shown", inpane() && pane() == header("trzy.bin", bigsize(3)) + bigshown()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on piec.bin", gotoentry("piec.bin"); press(VK_RETURN)),
  WAIT("5 GiB shown", inpane() && pane() == header("piec.bin", bigsize(5)) + bigshown()),
  DO("Alt+F4", altf4()),
};

// Files of the kernel's, started in the folder of their kind: one that reads is shown with
// the size the system reports (0 in procfs, a page in sysfs), one whose read fails gives the
// box of its error, and the pane, the focus and the selection stay as they were.
#define LOOKED(shown, size, failing, message)                                                   \
  WAIT("the program is up", up()), DO("Tab", press(VK_TAB)),                                    \
    WAIT("the list has the focus", inlist()),                                                   \
    DO("Enter on " shown, gotoentry(shown); press(VK_RETURN)),                                  \
    WAIT(shown " shown", inpane() && pane() == header(shown, size) + blanked(readfile(shown))), \
    DO("Tab", press(VK_TAB)), WAIT("the list has the focus", inlist()),                         \
    DO("Enter on " failing, before = pane(); gotoentry(failing); press(VK_RETURN)),             \
    WAIT("the error's box", box(infotitle, message)), DO("Enter", press(VK_RETURN)),            \
    WAIT("the pane as it was, the list still in front",                                         \
         inlist() && pane() == before && selected() == failing),                                \
    DO("Alt+F4", altf4())

static const step scprocfiles[] = {
  LOOKED("cmdline", 0, "mem", "Błąd we/wy nr 152 dysk nie gotowy"),
};

static const step scsysfiles[] = {
  LOOKED("mtu", 4096, "speed", "Błąd we/wy nr 87 nieznany problem"),
};

// Host-only from here on: names Windows has no such names for, and another user.

// Every entry of the odd names' folder (oddnames, the folder x, the long name, [..]) once.
static bool eachonce() {
  for (int i = 0; i < oddcount; i++)
    if (countof(oddnames[i].win) != 1) return false;
  int ndrives = (int)(drives().size() + 1) / 6;
  return countof("[x]") == 1 && countof("[..]") == 1 && countof(longwin()) == 1 &&
         entrycount() == oddcount + 3 + ndrives;
}
// The steps below name each odd name by its index.
static_assert(oddcount == 21, "a step for each odd name");

#define OPENODD(i)                                                                               \
  DO("to entry " #i, gotoentry(oddnames[i].win)),                                                \
    WAIT("entry " #i " selected", selected() == oddnames[i].win), DO("Enter", press(VK_RETURN)), \
    WAIT("entry " #i " shows its own bytes", inpane() && shows(oddnames[i].win, oddcontent(i))), \
    DO("Tab", press(VK_TAB)), WAIT("the list has the focus", inlist())

#define RENAMEODD(i)                                                                               \
  DO("F2 on entry " #i, gotoentry(oddnames[i].win); press(VK_F2)),                                 \
    WAIT("the dialog for entry " #i, dialogfor(oddnames[i].win)),                                  \
    DO("type r" #i ".txt", typetext("r" #i ".txt")), WAIT("typed", itemtext(13) == "r" #i ".txt"), \
    DO("Enter", press(VK_RETURN)),                                                                 \
    WAIT("entry " #i " renamed",                                                                   \
         inlist() && countof("r" #i ".txt") == 1 && countof(oddnames[i].win) == 0)

#define ERASEODD(i)                                                                            \
  DO("Delete on entry " #i, before = std::to_string(entrycount()); gotoentry(oddnames[i].win); \
     press(VK_DELETE)),                                                                        \
    WAIT("the question for entry " #i,                                                         \
         box(title, (std::string("Czy na pewno skasować plik ") + oddnames[i].win).c_str())),  \
    DO("Enter on Tak", press(VK_RETURN)),                                                      \
    WAIT("entry " #i " gone, nothing else",                                                    \
         inlist() && countof(oddnames[i].win) == 0 && std::to_string(entrycount() + 1) == before)

static const step scoddopen[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  WAIT("each entry listed once", eachonce()),
  OPENODD(0),
  OPENODD(1),
  OPENODD(2),
  OPENODD(3),
  OPENODD(4),
  OPENODD(5),
  OPENODD(6),
  OPENODD(7),
  OPENODD(8),
  OPENODD(9),
  OPENODD(10),
  OPENODD(11),
  OPENODD(12),
  OPENODD(13),
  OPENODD(14),
  OPENODD(15),
  OPENODD(16),
  OPENODD(17),
  OPENODD(18),
  OPENODD(19),
  OPENODD(20),
  // The folder's row [x] is the folder, never the file [x].
  DO("to [x]", gotoentry("[x]")),
  WAIT("[x] selected", selected() == "[x]"),
  DO("Enter", press(VK_RETURN)),
  WAIT("the folder x entered", inlist() && entries() == "w.txt|[..]"),
  DO("Backspace", press(VK_BACK)),
  WAIT("back, [x] selected", inlist() && selected() == "[x]"),
  DO("Delete", press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik [x]")),
  DO("Enter", press(VK_RETURN)),
  WAIT("code 2", box(infotitle, "Błąd we/wy nr 2 Nie odnaleziono pliku")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist() && eachonce()),
  // Listed, though too long to act on.
  DO("F8 on the long name", gotoentry(longwin().c_str()); press(VK_F8)),
  WAIT("nothing selected", box(infotitle, "Musisz zaznaczyć plik przed skasowaniem")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist()),
  RENAMEODD(0),
  RENAMEODD(1),
  RENAMEODD(2),
  RENAMEODD(3),
  RENAMEODD(4),
  RENAMEODD(5),
  RENAMEODD(6),
  RENAMEODD(7),
  RENAMEODD(8),
  RENAMEODD(9),
  RENAMEODD(10),
  RENAMEODD(11),
  RENAMEODD(12),
  RENAMEODD(13),
  RENAMEODD(14),
  RENAMEODD(15),
  RENAMEODD(16),
  RENAMEODD(17),
  RENAMEODD(18),
  RENAMEODD(19),
  RENAMEODD(20),
  DO("Alt+F4", altf4()),
};

static const step scodderase[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("each entry listed once", inlist() && eachonce()),
  ERASEODD(0),
  ERASEODD(1),
  ERASEODD(2),
  ERASEODD(3),
  ERASEODD(4),
  ERASEODD(5),
  ERASEODD(6),
  ERASEODD(7),
  ERASEODD(8),
  ERASEODD(9),
  ERASEODD(10),
  ERASEODD(11),
  ERASEODD(12),
  ERASEODD(13),
  ERASEODD(14),
  ERASEODD(15),
  ERASEODD(16),
  ERASEODD(17),
  ERASEODD(18),
  ERASEODD(19),
  ERASEODD(20),
  DO("Alt+F4", altf4()),
};

// A.txt and B.txt are listed; another program removes them, a.txt and b.txt stay.
static const step sccasegone[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the four listed", inlist() && countof("a.txt") == 1 && countof("A.txt") == 1 &&
                            countof("b.txt") == 1 && countof("B.txt") == 1),
  DO("another program removes A.txt and B.txt", removefile("A.txt"); removefile("B.txt")),
  DO("Delete on A.txt", gotoentry("A.txt"); press(VK_DELETE)),
  WAIT("the question", box(title, "Czy na pewno skasować plik A.txt")),
  DO("Enter", press(VK_RETURN)),
  WAIT("code 2", box(infotitle, "Błąd we/wy nr 2 Nie odnaleziono pliku")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone, the list as it was", inlist() && countof("A.txt") == 1),
  DO("F2 on B.txt", gotoentry("B.txt"); press(VK_F2)),
  WAIT("code 2, no dialog", box(infotitle, "Błąd we/wy nr 2 Nie odnaleziono pliku")),
  DO("Enter", press(VK_RETURN)),
  WAIT("the box gone", inlist()),
  // A pick refills the list: the files gone leave it.
  DO("Enter on B.txt", press(VK_RETURN)),
  WAIT("nothing shown, the list without them",
       inlist() && pane() == helptext() && entries() == "a.txt|b.txt|[..]"),
  DO("Alt+F4", altf4()),
};

// Started in a folder named with characters CP1250 lacks: into another such folder and out.
static const step scoddstart[] = {
  WAIT("the program is up", up() && countof("w.txt") == 1 && countof("[..]") == 1 &&
                              countof(std::string("[") + smileywin + "]") == 1),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on the folder", gotoentry((std::string("[") + smileywin + "]").c_str());
     press(VK_RETURN)),
  WAIT("the folder entered", inlist() && entries() == "g.txt|[..]"),
  DO("Enter on g.txt", press(VK_RETURN)),
  WAIT("g.txt shown", inpane() && shows("g.txt", "g\r\n")),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Backspace", press(VK_BACK)),
  WAIT("back, the folder selected", inlist() && selected() == std::string("[") + smileywin + "]"),
  DO("to [..]", gotoentry("[..]")),
  WAIT("[..] selected", selected() == "[..]"),
  DO("Enter", press(VK_RETURN)),
  WAIT("the parent listed, the start folder selected",
       inlist() && selected() == std::string("[") + japanwin + "]"),
  DO("Alt+F4", altf4()),
};

// As an ordinary user: a file of another user's that may be read is shown, one that may not is
// not, and a link to a read-only file shows that file.
static const step screadable[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to czytaj.txt", gotoentry("czytaj.txt")),
  WAIT("czytaj.txt selected", selected() == "czytaj.txt"),
  DO("Enter", press(VK_RETURN)),
  WAIT("czytaj.txt shown", inpane() && shows("czytaj.txt", readfile("czytaj.txt"))),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on link.txt", before = pane(); gotoentry("link.txt"); press(VK_RETURN)),
  WAIT("link.txt shown", inpane() && shows("link.txt", readfile("link.txt"))),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on zamkniety.txt, then Down", before = pane(); gotoentry("zamkniety.txt");
     press(VK_RETURN); press(VK_DOWN)),
  WAIT("nothing shown, the first entry was selected again",
       inlist() && pane() == before && selindex() == 1),
  DO("Alt+F4", altf4()),
};

// As the user running it: ro.txt (0444) and own.txt (0600) shown; the test checks their modes.
static const step scmodes[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on ro.txt", gotoentry("ro.txt"); press(VK_RETURN)),
  WAIT("ro.txt shown", inpane() && shows("ro.txt", readfile("ro.txt"))),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Enter on own.txt", gotoentry("own.txt"); press(VK_RETURN)),
  WAIT("own.txt shown", inpane() && shows("own.txt", readfile("own.txt"))),
  DO("Alt+F4", altf4()),
};

// The walk of a folder of the system's (/proc/self, /dev...): Enter on every entry but [..] and
// the drives, which leave it for good; a folder entered is left again by Backspace, a box may
// only tell of an I/O error and Enter closes it. The next tick comes only once the program
// waits for input again, so each tick sees the last move answered; a pick that is never
// answered leaves the ticks out, and the run is ended from outside.
enum { walkpick, walklook, walkback };
static std::string walkdir;
static std::vector<std::string> walknames;
static size_t walkat;
static int walkphase;

static void walkstart() {
  walkdir = curdir();
  walknames.clear();
  for (int i = 0; i < entrycount(); i++) {
    std::string e = entryat(i);
    if (e != "[..]" && !isdrive(e)) walknames.push_back(e);
  }
  walkat = 0;
  walkphase = walkpick;
  note("walk of " + walkdir + ": " + std::to_string(walknames.size()) + " entries");
}

// One move a tick; true once every entry was picked, or the walk cannot go on.
static bool walked() {
  if (boxopen()) {
    std::string t = boxtext();
    expect(caption() == infotitle && t.rfind("Błąd we/wy nr ", 0) == 0, "only an I/O error's box");
    note(walknames[walkat] + ": " + t);
    press(VK_RETURN);
    return false;
  }
  if (walkphase == walklook && curdir() != walkdir) {
    press(VK_BACK);
    walkphase = walkback;
    return false;
  }
  if (walkphase == walkback && curdir() != walkdir) {
    expect(false, ("Backspace left " + walknames[walkat] + " for the folder walked").c_str());
    return true;
  }
  if (walkphase != walkpick) {
    walkat++;
    walkphase = walkpick;
    keepgoing();
  }
  // Entries of the system's come and go (a process's fd, a lock in /run).
  while (walkat < walknames.size() && indexof(walknames[walkat].c_str()) < 0) walkat++;
  if (walkat == walknames.size()) return true;
  // Keys go where the focus is when the program takes them: Tab first leaves the pane.
  if (focused(panew())) press(VK_TAB);
  gotoentry(walknames[walkat].c_str());
  press(VK_RETURN);
  walkphase = walklook;
  return false;
}

static const step scwalk[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("the entries to walk", walkstart()),
  WAIT("every entry picked and answered", walked()),
  WAIT("back in the folder walked", idle() && curdir() == walkdir),
  DO("Alt+F4", altf4()),
};

// Not a test: poses the program for the README's pictures (scripts/screenshot), holding each
// pose until the picture is taken.
static const step scpose[] = {
  WAIT("the program is up", up()),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("to zażółć.txt", gotoentry("zażółć.txt")),
  WAIT("zażółć.txt selected", selected() == "zażółć.txt"),
  DO("Enter", press(VK_RETURN)),
  WAIT("zażółć.txt shown", pane().rfind("Nazwa pliku: zażółć.txt", 0) == 0),
  DO("Tab", press(VK_TAB)),
  WAIT("the list has the focus", inlist()),
  DO("Delete", press(VK_DELETE)),
  WAIT("the question", boxopen()),
  DO("pose", note("posed box")),
  WAIT("the picture taken", exists("shot1.done")),
  DO("Nie", clickitem(IDNO)),
  WAIT("the box gone, the focus back on the ring's list", inlist()),
  DO("F2", press(VK_F2)),
  WAIT("the dialog", dialogopen()),
  DO("type a name", typetext("notatki.txt")),
  WAIT("typed", itemtext(13) == "notatki.txt"),
  DO("pose", note("posed dialog")),
  WAIT("the picture taken", exists("shot2.done")),
  DO("Escape", press(VK_ESCAPE)),
  WAIT("the dialog gone", idle()),
  DO("Alt+F4", altf4()),
};

#define SCENARIO(s) \
  { #s, sc##s, (int)(sizeof sc##s / sizeof sc##s[0]) }
const scenario scenarios[] = {
  SCENARIO(start),    SCENARIO(keys),       SCENARIO(open),        SCENARIO(navigate),
  SCENARIO(rename),   SCENARIO(renamefail), SCENARIO(erase),       SCENARIO(removed),
  SCENARIO(held),     SCENARIO(etc),        SCENARIO(oddopen),     SCENARIO(odderase),
  SCENARIO(casegone), SCENARIO(oddstart),   SCENARIO(readable),    SCENARIO(pose),
  SCENARIO(big),      SCENARIO(procfiles),  SCENARIO(sysfiles),    SCENARIO(modes),
  SCENARIO(walk),     SCENARIO(longstart),  SCENARIO(longremoved),
};
const int scenariocount = (int)(sizeof scenarios / sizeof scenarios[0]);
