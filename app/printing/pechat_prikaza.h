#pragma once
// The order engine: fills the template of an order's kind with the order's own journal, detail and
// history records and its employee's data, saves it in the output folder and shows it; and the
// "Распечатать" flow that saves a new order first.
#include "app/model/sostojanie.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

inline const char* const kNetTipaPrikaza = "Не выбран тип приказа";
inline const char* const kVoprosSohranitPrikaz =
    "Документ предварительно должен быть сохранен. Сохранить?";

// The order tables as the orders window holds them.
struct TablicyPrikazov {
    const Tablica& zhurDok;
    const Tablica& priem;
    const Tablica& komand;
    const Tablica& uvol;
    const Tablica& otpusk;
};

// The template file of an order kind (0 hiring, 1 dismissal, 2 transfer, 3 salary change,
// 4 vacation, 5 business trip); nullptr for any other kind.
const char* shablonPrikaza(int vid);

// Fills the template for order idDok of the employee of main record zapisOsnovy. Every walked
// table gives the order's own record (ID_DOK and KOD), or the employee's newest where the order has
// none; VID_RAB, OTDEL and DOLZH print as texts, "<TRUD.PRED.OTDEL>" and "<TRUD.PRED.DOLZH>" name
// the employee's job before the order's history record. Guards and errors as in pechatSotrudnika;
// returns the document's path, or "" when nothing was printed.
std::string pechatPrikaza(const Sostojanie& s, const TablicyPrikazov& tablicy,
                          const std::string& putShablona, int32_t zapisOsnovy, int32_t idDok);

// "Распечатать" for the order s.tekIdDok of kind vid for the employee of main record zapisOsnovy
// (0: none chosen): with no kind or no employee it says so and does nothing; an order not yet in
// the journal is saved by `sohranenie` after the question (No: nothing happens), then printed with
// the kind's template from the templates folder. Returns the document's path or "".
std::string raspechatatPrikaz(const Sostojanie& s, const TablicyPrikazov& tablicy, int vid,
                              int32_t zapisOsnovy, const std::function<void()>& sohranenie);

}  // namespace app
