#pragma once
// Records of a table found by the integer value of one field, built once and then asked many
// times: the list fill and the marker look up thousands of codes, and a scan of the table per code
// would make them quadratic. Every answer equals that of the numeric selection (otborChisloIndeks)
// with the same text, its conversion error included.
#include "app/model/tablica.h"

#include <cstdint>
#include <optional>
#include <span>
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
    // The same for a text already read as an integer (os::tryParseInteger gave `chislo`), as the
    // list's fill asks for each code in every column.
    int32_t pervaja(const std::string& tekst, int32_t chislo) const;
    int32_t poslednjaja(const std::string& tekst, int32_t chislo) const;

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
    // The table the index was built over has moved there, its description and area unchanged.
    void perenos(const Tablica& tablica) { tablica_ = &tablica; }
    // The field the index is of (its number), -1 when the table lacks it.
    int32_t pole() const { return pole_; }

private:
    // The records holding one integer, in record order. The first is kept in the slot itself, as
    // most integers (an employee's code in the main table) have one record; the others in a run
    // of obshchie_ laid down by the build, or in a list of the slot's own once a change touches
    // them.
    struct Znachenie {
        int32_t chislo = 0;
        int32_t pervaja = 0;  // kSvoboden for a slot never used, kOsvobozhden for one emptied
        // 1 + the index of the further records' own list in ostalnye_; -1 - the start of their
        // run in obshchie_; 0 for none.
        int32_t ostalnye = 0;
    };
    static constexpr int32_t kSvoboden = 0;
    static constexpr int32_t kOsvobozhden = -1;

    // The slot of the integer, nullptr when no record holds it.
    const Znachenie* najti(int32_t chislo) const;
    // The slot of the integer, taken when no record holds it yet.
    Znachenie& mesto(int32_t chislo);
    void rasshirenie();
    // Adds record `nomer` to the integer's records, or takes it out, in record order.
    void dobavit(int32_t chislo, int32_t nomer);
    void ubrat(int32_t chislo, int32_t nomer);
    // The slot's further records, in record order.
    std::span<const int32_t> dalee(const Znachenie& z) const;
    // The slot's further records as a list of its own, which a change may alter: a run laid
    // down by the build is copied into one first.
    std::vector<int32_t>& svoiDalee(Znachenie& z);
    // Calls f with each record of the slot, from the first or from the last, until f returns
    // true; returns that record, 0 when f took none.
    template <class F>
    int32_t obhod(const Znachenie& z, bool sKonca, F f) const;
    // Whether the trimmed field bytes of record `nomer` contain the text; `prostoe` is the answer
    // for a field that holds its integer plainly (vCifrah), asked once for all the integer's
    // records.
    bool soderzhit(int32_t nomer, std::string_view igla, bool prostoe) const;
    static bool vCifrah(int32_t chislo, std::string_view igla);
    // The first (or last) record holding the integer whose field contains the text; 0 for none.
    int32_t kraynjaja(const std::string& igla, int32_t chislo, bool sKonca) const;
    // Raises the error for the first non-integer field that contains the text, if any.
    void proverkaNeChisel(const std::string& igla) const;
    // Raises the conversion error for the non-integer field of that record, naming table, record
    // and field.
    [[noreturn]] void oshibkaPolja(int32_t nomer, const std::string& tekstPolja) const;

    const Tablica* tablica_ = nullptr;
    int32_t pole_ = -1;
    // Open addressing over the integers: a prime number of slots, at most half of them taken.
    std::vector<Znachenie> sloty_;
    size_t zanjato_ = 0;  // slots holding an integer or emptied
    // The further records of the integers as the build found them, one run per integer: its
    // length, then its records. Laid down in one piece, so that building the index takes no
    // memory for each integer.
    std::vector<int32_t> obshchie_;
    std::vector<std::vector<int32_t>> ostalnye_;
    // The trimmed field bytes of the records whose integer is written otherwise than plainly
    // ("05", "+7"), by record: the rest are the integer's own decimal digits.
    std::unordered_map<int32_t, std::string> inachePisannye_;
    // Records whose field is neither blank nor an integer, in record order: a text they contain
    // raises the error.
    std::vector<std::pair<int32_t, std::string>> neChisla_;
};

}  // namespace app
