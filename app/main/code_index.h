#pragma once
// Records of a table found by the integer value of one field, built once and then asked many
// times: the list fill and the marker look up thousands of codes, and a scan of the table per code
// would make them quadratic. Every answer equals that of the numeric selection (otborChisloIndeks)
// with the same text, its conversion error included.
#include "app/main/tablica.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace app {

class IndeksKodov {
public:
    IndeksKodov() = default;
    // Indexes field `pole` of the table as it stands now; a table without that field finds nothing.
    IndeksKodov(const Tablica& tablica, const std::string& pole);

    // Record numbers, in table order, of the records whose field contains the text and equals it
    // as an integer. Raises os::ConversionError where the numeric selection would.
    std::vector<int32_t> zapisi(const std::string& tekst) const;
    // First and last of them; 0 when there is none.
    int32_t pervaja(const std::string& tekst) const;
    int32_t poslednjaja(const std::string& tekst) const;

    // The record a pass over the table from record 1 (pervajaNaPuti) or from its last record
    // (poslednjajaNaPuti) stops at: the first met whose field contains the text and equals it as
    // an integer; 0 when there is none. Only a non-integer field met on the way, before that
    // record, that contains the text raises os::ConversionError. The text is the field bytes of
    // an integer written without blanks, and `chislo` its value.
    int32_t pervajaNaPuti(const std::string& igla, int32_t chislo) const;
    int32_t poslednjajaNaPuti(const std::string& igla, int32_t chislo) const;

    // The field of record `nomer` changed from the trimmed bytes `staroe` to `novoe`: the index
    // becomes what building it anew would give.
    void zamena(int32_t nomer, std::string_view staroe, std::string_view novoe);
    // The field the index is of (its number), -1 when the table lacks it.
    int32_t pole() const { return pole_; }

private:
    using Kandidaty = std::vector<std::pair<int32_t, std::string>>;
    // The list a field of those trimmed bytes belongs to (nullptr for a blank one); made when
    // asked for.
    Kandidaty* spisokDlja(std::string_view tekst, bool sozdat);
    // For a text that reads as an integer: the records holding that integer (each still to be
    // checked for containing the text), after raising where a non-integer field contains it.
    const Kandidaty* kandidaty(const std::string& igla, int32_t chislo) const;
    // The records holding that integer, without any check; nullptr when there is none.
    const Kandidaty* sZnacheniem(int32_t chislo) const;
    // Raises the conversion error for the non-integer field of that record, naming table, record
    // and field.
    [[noreturn]] void oshibkaPolja(int32_t nomer, const std::string& tekstPolja) const;

    const Tablica* tablica_ = nullptr;
    int32_t pole_ = -1;
    // Trimmed field bytes of the records whose field reads as an integer, by that integer.
    std::unordered_map<int32_t, Kandidaty> poZnacheniju_;
    // Records whose field is neither blank nor an integer: a text they contain raises the error.
    Kandidaty neChisla_;
};

}  // namespace app
