// Rename and delete of the selected file, with their question, dialog and error messages; the
// box of an I/O error serves the view too.
// Folder, parent and drive entries name no file, so both commands refuse them with code 2.
#include "app/app.h"
#include "text/iomsg.h"

void ioerrorbox(uint8_t err) { infobox(concat(mkstr("Błąd "), iomessage(err))); }

void renamesel() {
  shortstr name = seltext();
  if (name.len == 0) {
    infobox(mkstr("Musisz zaznaczyć element przed zmianą jego nazwy"));
    return;
  }
  // The probe: only an existing, writable file that nobody holds open can be renamed.
  fvbind(curfile, name);
  fvopen(curfile, 1);
  uint8_t err = (uint8_t)iotake();
  if (err != 0) {
    ioerrorbox(err);
    return;
  }
  fvclose(curfile);
  ioguard();
  dlgtitle = copymax(concat(mkstr("Zmiana nazwy pliku"), name), 255);
  dlgprompt = copymax(mkstr("&Nowa nazwa:"), 255);
  readstr();
  if (dlgcancel == 1) return;
  if (dlginput.len == 0) return;
  fvrename(curfile, dlginput);
  err = (uint8_t)iotake();
  if (err != 0) {
    ioerrorbox(err);
    return;
  }
  selname = dlginput;
  filllist();
  reselect();
}

void deletesel() {
  shortstr name = seltext();
  if (name.len == 0) {
    infobox(mkstr("Musisz zaznaczyć plik przed skasowaniem"));
    return;
  }
  if (!askyesno(concat(mkstr("Czy na pewno skasować plik "), name))) return;
  fvbind(curfile, name);
  // Kept so that a delete that fails leaves the file as it was.
  uint16_t attr = 0;
  fvgetattr(curfile, attr);
  bool attrread = attrerr == 0;
  fvsetattr(curfile, FILE_ATTRIBUTE_ARCHIVE);
  fverase(curfile);
  uint8_t err = (uint8_t)iotake();
  if (err != 0) {
    if (attrread) fvsetattr(curfile, attr);
    ioerrorbox(err);
    return;
  }
  int32_t i = cursel();
  filllist();
  selectat(i);
}
