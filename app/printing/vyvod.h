#pragma once
// Where a filled document is saved: the output folder, the employee's name made into one safe
// file name, and the choice of keeping each document under its own name.
#include "app/model/sostojanie.h"

#include <cstdint>
#include <string>

namespace office {
class WordApplication;
}

namespace app {

// A folder prefix for documents and templates: a relative folder (empty included) is taken under
// the program folder; the result ends with "/".
std::string papkaPodProgrammoj(const std::string& papka, const std::string& papkaProgrammy);

// The full name as one file name: path separators, control characters and the characters that
// Windows file names may not hold become "_", leading blanks and dots are dropped, trailing blanks
// too; "temp" when nothing is left. A name such as "../x" stays inside the output folder.
std::string bezopasnoeImjaFajla(const std::string& fio);

// The document's path: the output folder and the employee's name with ".doc" when documents are
// kept under their names, otherwise "temp.doc" there.
std::string fajlDokumenta(const std::string& papkaVyvoda, const std::string& fio,
                          bool sohranjatDokumenty);

// What shows the documents of a print to the user.
office::DocumentViewer& prosmotrDokumentov(const Sostojanie& s);

// Saves the active document of the print under the output folder for the employee of main record
// zapisOsnovy and shows it; returns its path.
std::string sohranenieDokumenta(office::WordApplication& word, const Sostojanie& s,
                                int32_t zapisOsnovy);

}  // namespace app
