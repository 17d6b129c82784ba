#pragma once
// The card engine: fills a registered template with one employee's data, saves it in the output
// folder and shows it. The personal card also gets its work-history and family tables.
#include "app/model/sostojanie.h"

#include <cstdint>
#include <optional>
#include <string>

class TProgressBar;

namespace app {

// The messages of a print that cannot start: no employee chosen, no template file.
inline const char* const kNetSotrudnika = "Не выбран сотрудник";
inline const char* const kNetShablona = "Файл шаблона не найден";

// The checks before a print starts: the template file exists and main record zapisOsnovy holds an
// employee's code. Says what is missing and gives nothing, otherwise the code. A code that is not
// an integer raises os::ConversionError.
std::optional<int32_t> proverkaPechati(const Sostojanie& s, const std::string& putShablona,
                                       int32_t zapisOsnovy);

// The personal card: the template path holds "т-2.rtf", its Latin letters in either case (the
// Cyrillic letter only lower-case).
bool etoLichnajaKartochka(const std::string& putShablona);

// The personal card's tables: the work history is the document's 20th table, the family its 12th;
// both have two heading rows.
inline constexpr int kTablicaTrudovojDejatelnosti = 20;
inline constexpr int kTablicaSemji = 12;

// Fills the template for the employee of main record zapisOsnovy, saves it under the output folder
// (the employee's name or "temp", as s.sohranjatDokumenty says) and shows it; the progress bar,
// when given, is shown while the document is filled and hidden again however the print ends.
// A missing template says "Файл шаблона не найден", a record that holds no employee says so;
// both write nothing and return "". Otherwise returns the document's path. Errors of the
// document layer and of the data (a person constant that is no code) go to the caller.
std::string pechatSotrudnika(const Sostojanie& s, const std::string& putShablona,
                             const std::string& dopTekst, int32_t zapisOsnovy,
                             TProgressBar* indikator = nullptr);

}  // namespace app
