#pragma once
// The start-up's and the shut-down's work on the shared state, apart from the window: the
// configurator's removal, config.ini, the settings tables and the data folder's tables.
#include "app/model/sostojanie.h"

#include <string>

namespace app {

// The configurator's executable in the program folder; the start-up removes it.
inline constexpr const char* kImjaKonfiguratora = "zentaf";

// Resets the run-time flags and the configuration values before anything else.
void sbrosFlagov(Sostojanie& s);

// Deletes the configurator's executable from the program folder; a failure is ignored.
void udalenieKonfiguratora(const Sostojanie& s);

// config.ini: created empty with a message when nothing of that name stands in the program folder,
// then read by the key scan. Returns the
// view line. Raises os::ConversionError for a non-integer [INTERFACE] value (the values before it
// are taken), and os::FormatError, taking nothing, for a file in UTF-8.
std::string chtenieKonfiguracii(Sostojanie& s);

// Finishes the saves of several tables that a run killed part way left in the program folder and
// the data folder, before any of their tables is read (os::finishInterruptedReplacements).
// Returns the message that names the files of a save that could not be finished; empty when
// there was none.
std::string zavershenieZapisej(const Sostojanie& s);

// Stolb, Konstanty and Pechat in that order, each created empty with a message when missing;
// builds stolbcy and chisloDopPolej. Raises the engine's errors, and os::ConversionError for a
// SHIRINA that is not an integer in 0..9999.
void zagruzkaNastroek(Sostojanie& s);

// The main table from konfigPut, then the nine tables of the data folder, in the register's order.
// Returns false with the message "Не найдены базы! Настройте программу." when no main table path
// is set. A file that cannot be read raises the engine's error; that table and the later ones
// stay unloaded.
bool zagruzkaBazDannyh(Sostojanie& s);

// The exit's write-back: main, family, passport, education and history tables, each whole, to
// the files they were read from. Returns the files left untouched because their table was not
// loaded.
std::vector<std::string> zapisPriVyhode(const Sostojanie& s);

}  // namespace app
