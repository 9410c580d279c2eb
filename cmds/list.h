// The commands room's state that its commands share: the folder the list shows as the room last
// saw it, the view it asked of the list box, and the calls that change folder and say so.
#pragma once
#include <windows.h>
#include "cmds/cmds.h"
#include "host/term/room.h"

// The list's view as the room set it, and the folder it was set in.
struct roomview {
  char filter[fieldmax];  // as typed (UTF-8); "" for none
  bool hidedots;
  bool typing;   // the filter's field is open
  place cur;     // the folder shown and the entry selected there, as last seen
  bool gone;     // the folder shown was removed by another program
  bool renamed;  // it was renamed by another program: the status row says so once
};
extern roomview rv;

HWND roomlist();    // the folder list box, or null before the main window is there
void roomapply();   // the view of rv given to the list box, and the status row's part
void roomstatus();  // the status row's part: the filter with its counts, the hidden entries
void roomseen();    // rv.cur from the layer: its folder and the entry selected
// Makes host the current folder and the list show it, the entry sel selected if it is there;
// the filter dropped. False (the list as it was) when it cannot, GetLastError saying why.
bool roomgo(const char* host, const char* sel);
const char* roomwhy(DWORD err);  // why a folder could not be entered, in Polish (CP1250)

// texts.cpp: the room's Polish texts (cx...).
extern const char cxof[], cxnomatch[], cxhidden[], cxgone[], cxrenamed[], cxskipped[], cxnofolder[],
  cxnotfolder[], cxnoaccess[], cxtoolong[], cxcannot[], cxnoback[], cxnoforward[];

// history.cpp: a change of folder not of the room's own, the place left noted.
void historyleft(const place* left);
