#pragma once
// Zentaf's one routine: prepares a fresh installation in the program folder for Korvel's first
// start, writing config.ini with the paths under that folder and the paths of the three shipped
// templates into the print-template table Pechat.
#include <ostream>
#include <string>

// Exit codes of a run.
enum KodZavershenija : int {
    kGotovo = 0,        // config.ini and Pechat written
    kOshibka = 1,       // something was refused or failed; see the messages
    kPutiObrezany = 2,  // written, but a template path was cut to the length of FAIL
};

// Runs the first-run configuration for the program folder P (ending with "/"). Messages go to
// the stream, one per line. An error of the platform (a file that cannot be read or written, a
// malformed Pechat) is raised as os::Error; the files already written stay written.
int pervyjZapusk(const std::string& P, std::ostream& soobshchenija);
