#pragma once
// What choosing an employee puts into the order editor: the department, position and salary of
// the main record and the contract data of the current history record, all read before any
// control changes.
#include "app/model/sostojanie.h"
#include "platform/os/dates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DannyeSotrudnika {
    std::string otdel, dolzh;  // OTDEL and DOLZH of the main record
    std::string oklad;
    // From the current history record; with none, no main-job tick and empty numbers.
    bool osnovnoeMesto = false;
    std::string nomDog, nomSogl;
    // The contract and agreement dates; nothing for an empty stored date (the picker keeps its own).
    std::optional<os::Date> dataDog, dataSogl;
};

// The main-job tick and the contract and agreement data of history record n (1-based; 0: none,
// then no tick and empty numbers). Raises os::ConversionError, naming the field, for a stored date
// that is not a date.
void dannyeIstorii(const Tablica& trud, int32_t n, DannyeSotrudnika& d);

// The data of main record r (1-based). Raises os::ConversionError, naming the field, for a stored
// contract or agreement date that is not a date.
DannyeSotrudnika dannyeSotrudnika(const Sostojanie& s, int32_t r);

// The index of the first key that equals the number as an integer (as texts when either is not an
// integer), -1 when none does or the number is empty.
int punktPoNomeru(const std::vector<std::string>& klyuchi, const std::string& nomer);

}  // namespace app
