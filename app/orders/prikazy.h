#pragma once
// The orders' data: the journal and the four detail tables that the orders window holds, the
// personnel order types of TipDok and the numbering of orders. Plain functions over the tables;
// the window only calls them.
#include "app/model/sostojanie.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The kind of a personnel order: its type's position among the personnel types of TipDok.
enum VidDok : int {
    vdNet = -1,  // no type chosen
    vdPriem = 0,
    vdUvolnenie = 1,
    vdPeremeshchenie = 2,
    vdIzmenenieOklada = 3,
    vdOtpusk = 4,
    vdKomandirovka = 5,
};
inline constexpr int kChisloVidov = 6;

// Hiring, transfer and salary change: the kinds that write a Priem record and change the
// employee's department, position and salary.
bool vidSPriemom(int vid);
// The kinds that write a history record and change the employee's main record.
bool vidMenjaetSotrudnika(int vid);

// The journal and the detail tables of the state, as the data folder held them at the last
// showing of the orders window.
struct TablicyZhurnala {
    explicit TablicyZhurnala(Sostojanie& s)
        : tablZhurDok(s.tablZhurDok), tablPriem(s.tablPriem), tablUvol(s.tablUvol),
          tablOtpusk(s.tablOtpusk), tablKomand(s.tablKomand)
    {
    }
    Tablica &tablZhurDok, &tablPriem, &tablUvol, &tablOtpusk, &tablKomand;
    // False until all five have been read, and again after a reading that failed (the tables then
    // keep what they held).
    bool zagruzheny = false;
    // The file whose reading failed at the last loading; empty after one that succeeded.
    std::string neProchitan;
};

// Reads the five tables again through the register (perezagruzkaPoReestru, with its field
// check), in register order. The tables are replaced only when all five have been read;
// otherwise the error goes to the caller and the tables keep their contents but count as not
// loaded, so that no save writes them until a later reading succeeds.
void perezagruzkaZhurnala(Sostojanie& s, TablicyZhurnala& t);

// True when all five were read at the last loading.
bool tablicyZhurnalaZagruzheny(const TablicyZhurnala& t);

// The one map of personnel order types: the record numbers of the TipDok records whose trimmed
// TIP_UCH is "k", in table order. Element k is the type of kind k; the type list, the card's
// order menu, the numbering, the save and the journal all go through it.
std::vector<int32_t> kadrovyeTipy(const Tablica& tipDok);

// The type code (trimmed TIP_DOK) of the kind's type; empty for vdNet or a kind that TipDok has
// no personnel type for.
std::string kodTipa(const Tablica& tipDok, int vid);

// The kind whose type has that code (compared as integers), or vdNet for an empty, unknown or
// non-integer code.
int vidPoKodu(const Tablica& tipDok, const std::string& kod);

// The largest integer value of field k over the records of the area, read as the table describes
// them (whole records only; the area may be a selection). An empty value counts 0; the result is
// never below 0. Raises os::ConversionError, naming the table and the field, for a value that is
// not an integer.
int32_t poiskmax(const Tablica& tablica, const std::string& dannye, int k);

// The first record of an order table carrying the identifier in ID_DOK (compared as integers),
// 0 when none does. Raises os::ConversionError for a non-integer ID_DOK that contains it.
int32_t zapisPoIdDok(const Tablica& tablica, int32_t idDok);

// The identifier for a new order: one more than the largest ID_DOK of the journal (1 for an empty
// journal).
int32_t novyjIdDok(const Tablica& zhurDok);

// The number an order's NOM_DOK counts as when the next one is proposed: a whole number as it
// is, any other text by its leading digits ("12-к" counts 12), none or a sign first 0.
int32_t nomerPoCifram(const std::string& nomDok);

// The number proposed for a new order of the type with that code: one more than the largest
// NOM_DOK of the journal's orders of that type, each counted by nomerPoCifram (1 when there is
// none, or for an empty code).
int32_t predlozhenieNomera(const Tablica& zhurDok, const std::string& kodTipa);

}  // namespace app
