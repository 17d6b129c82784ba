#pragma once
// Saving an order of the one-employee editor: its journal record, the detail record of its kind,
// and for hiring, dismissal, transfer and salary change the employee's history record and the
// changes to the main record; then the seven tables written back.
#include "app/model/otkaz.h"
#include "app/orders/prikazy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The order as the one-employee editor holds it: the values of its controls, with the chosen list
// items given by their keys. Dates are short-date texts.
struct Prikaz {
    int vid = vdNet;
    std::string kodSotrudnika;  // KOD of the chosen employee; empty: none chosen
    std::string nomer;          // NOM_DOK as typed
    std::string data;           // order date
    std::string osnovanie;
    std::string dataNach;  // start date of the action
    std::string dataKonc;  // end date; empty when the order has none
    std::string kommentarij;

    // Hiring, transfer, salary change.
    std::string nomOtdela, nomDolzhnosti;  // NOM of the chosen department and position; empty: none
    bool osnovnoeMesto = false;
    std::string oklad, nomDog, dataDog, nomSogl, dataSogl;
    // Work schedule and regime as typed; the one-employee editor has no items for them and
    // writes "0".
    std::string grafik = "0", rezhim = "0";

    // Dismissal: 1 compensation for vacation, 2 deduction for vacation, 0 neither.
    int kompensacija = 0;
    std::string dnKom, dnPos;

    // Vacation: the chosen list item's index + 1, 0 when none is chosen.
    int vidOtpuska = 0, raschOsn = 0, raschDop = 0;
    std::string otpOsn, otpDop, rabOt, rabDo;

    // Business trip.
    std::string kuda, organ, cel;
};

// Saves the order under the identifier. A record that already carries the identifier is
// overwritten, so a repeated save of the same order appends nothing twice.
//
// Every record number, change number and type code is worked out before any table is changed;
// the save is refused with Otkaz, and nothing changes, when no type is chosen (or
// TipDok has no personnel type for the kind), when a hiring, dismissal, transfer or salary change
// has no employee, when the chosen employee, department or position is no longer in its table,
// when the order was saved before for another employee or with another type, when a table it
// must change was not loaded or lacks a field, or when a stored number it needs is not an integer.
//
// Then the journal, Priem, Uvol, Otpusk, Komand and history tables are written to the data folder
// and the main table to its configured path, each whole, as one set. Returns the files left
// untouched because their table was not loaded. A failed write raises os::IoError naming the
// file, and the seven tables in memory are put back as they were before the save.
std::vector<std::string> sohranenieDokumenta(Sostojanie& s, TablicyZhurnala& t, int32_t idDok,
                                             const Prikaz& prikaz);

// One of several orders refused; nomer is its position among them, from 0.
class OtkazPrikaza : public Otkaz {
public:
    OtkazPrikaza(size_t nomer, const std::string& tekst) : Otkaz(tekst), nomer(nomer) {}
    size_t nomer;
};

// Saves several orders by the rules of the one-order save, under the consecutive identifiers
// from pervyjId, in their order, and then writes the seven tables once. All or none: when one
// order is refused (OtkazPrikaza names it) or the write fails, every table is put back as it was
// before the first.
std::vector<std::string> sohranenieDokumentov(Sostojanie& s, TablicyZhurnala& t, int32_t pervyjId,
                                              const std::vector<Prikaz>& prikazy);

}  // namespace app
