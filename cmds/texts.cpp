// The commands room's Polish texts: its part of the status row and its messages.
#include "cmds/list.h"

const char cxof[] = " z ";
const char cxnomatch[] = "brak pasujących";
const char cxhidden[] = "ukryte .*";
const char cxgone[] = "folder usunięty";
const char cxrenamed[] = "folder przemianowany";
const char cxskipped[] = "pominięto usunięty folder";
const char cxnofolder[] = "nie ma takiego folderu";
const char cxnotfolder[] = "to nie jest folder";
const char cxnoaccess[] = "brak dostępu";
const char cxtoolong[] = "ścieżka za długa";
const char cxcannot[] = "nie można wejść: ";
const char cxnoback[] = "nie ma dokąd wrócić";
const char cxnoforward[] = "nie ma dokąd iść dalej";
