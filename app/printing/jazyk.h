#pragma once
// The placeholder language that the template engines share. A placeholder is a text such as
// "<OSNOVA.FIO>" that one replace-all (zamena) puts a value in place of; the engines replace them
// in a fixed order, so a value holding a later placeholder's text gets that one filled too.
#include "app/model/sostojanie.h"
#include "app/model/spiski_kodov.h"
#include "platform/office/word.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Field names of the table, trimmed, in header order.
std::vector<std::string> imenaPolej(const Tablica& tablica);

// The records whose KOD equals the code as an integer, in table order.
std::vector<int32_t> zapisiSotrudnika(const Tablica& tablica, int32_t kod);

// The first record whose field equals the number (a reference number or a code, as text); 0 when
// the text is empty or no record has it.
int32_t pervajaZapis(const Tablica& tablica, const std::string& pole, const std::string& nomer);

// The name (field OTDEL of otdel, DOLZH of dolzh) of the reference record with that number, or "".
std::string imjaOtdela(const Sostojanie& s, const std::string& nomer);
std::string imjaDolzhnosti(const Sostojanie& s, const std::string& nomer);

// Whole roubles of a salary as typed: blanks inside ("15 000") and kopecks after "," or "."
// ("15000,50") are allowed; nothing for an empty text or one that is not such an amount.
std::optional<double> okladRubli(const std::string& oklad);

// The value put in place of "<" + table + "." + field + ">" for one field of a record.
using ZnachenieDljaPolja =
    std::function<std::string(const std::string& pole, const std::string& znachenie)>;

// For each field of the table in header order: "<imja.FIELD>" gets the field of record `zapis`
// (every one empty text when zapis is 0), passed through `znachenie` when given; `posle` runs
// after each field's replacement.
void zamenaPolej(office::WordApplication& word, const std::string& imja, const Tablica& tablica,
                 int32_t zapis, const ZnachenieDljaPolja& znachenie = {},
                 const std::function<void(const std::string& pole)>& posle = {});

// From the employee's main record: "<FAM>", "<IMJA>", "<OTCH>", "<OSNOVA.OKLAD_PROPIS>" (only for a
// salary that reads as an amount), "<OSNOVA.OBRAZ_N>" (when sUrovnemObrazovanija), "<BUKVA>",
// "<DATA>", in that order.
void zamenaPostojannyh(office::WordApplication& word, const Sostojanie& s, int32_t zapisOsnovy,
                       bool sUrovnemObrazovanija);

// "<DOLZH.f>" for every field of dolzh from the position of the employee's main record, then
// "<OTDEL.f>" from its department; pered runs before each of the two.
void zamenaSpravochnikov(office::WordApplication& word, const Sostojanie& s, int32_t zapisOsnovy,
                         const std::function<void()>& pered = {});

// For each Konstanty record: "<KONST.P>" gets ZNACHEN; for DIREKTOR, GL_BUH and KADROVIK with a
// ZNACHEN, also the person's "<KONST.P.FIO>", ".SOKR_FIO", ".FIO_KOGO" and the person's position's
// ".DOLZH", ".DOLZH_KOGO", ".DOLZH_KOMU" (empty when the person or the position is gone). A person
// code that is not an integer raises os::ConversionError.
void zamenaKonstant(office::WordApplication& word, const Sostojanie& s);

}  // namespace app
