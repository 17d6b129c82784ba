#pragma once
// The bulk change's rules apart from the window: one column set to a value per listed employee,
// with the history records of job data, worked out on copies of the two tables it changes and put
// in place, on disk and in memory, only when all of it succeeded.
#include "app/model/sostojanie.h"
#include "platform/os/dates.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// One row of the change: the employee's code and the value to store.
struct StrokaObrabotki {
    std::string kod;
    std::string znachenie;
};

// The drop-down list of a coded column, chosen by the column's field name whatever its table:
// the items in order and the code stored for each. The positions and departments list their
// table's names in table order with each record's NOM; S_TIP_N has an empty list and its rows
// keep the text of their value cells (no code column).
struct SpisokKolonki {
    std::vector<std::string> punkty;
    std::vector<std::string> kody;
    bool stolbecKodov = true;  // the value list keeps each row's code in a hidden column
};
// nullopt for a column whose value is typed.
std::optional<SpisokKolonki> spisokKolonki(const Sostojanie& s, const std::string& pole);

// The item of the list that stands for a stored code (equal as text, or as integers); -1 when
// none does.
int punktKoda(const SpisokKolonki& spisok, const std::string& kod);

// The stored values the column shows for the employees of those codes, in order: the main
// record, the first passport, family or additional-fields record, or the last history record;
// empty without one or for a column of another table.
std::vector<std::string> tekushchieZnachenija(const Sostojanie& s,
                                              const Stolbec_otobrazhenija& stolbec,
                                              const std::vector<std::string>& kody);

// Raises what massovoeIzmenenie raises for a column it cannot change (before anything changes):
// os::RangeError for a column without a target table or field or one that may not be changed,
// os::FileOpenError for a table that never loaded.
void proverkaStolbca(const Sostojanie& s, const Stolbec_otobrazhenija& stolbec);

// Sets the column's field to each row's value and writes the changed tables:
// - tables "1", "2", "3", "5": the employee's first record of the column's table gets the value; a
//   change of DOLZH, OTDEL or OKLAD of the main table also adds a history record;
// - table "4": every row adds a history record.
// A history record copies the employee's last one, with the field set, D_IZM the date of change,
// N_IZM one more than the employee's largest and ID_DOK left blank (the copied order did not write
// it). A code without a record in a table "1", "2", "3" or "5" is skipped and returned.
// The history table and the target table are written as one set (zapisTablic): both files are
// replaced or neither, and a failed write raises its os::IoError, naming the file, with every
// file and table as it was. Only then do the tables in memory change: the two tables written
// take the contents of their files (perechitkaPosleIzmenenija then reads the others again).
// Before anything changes, raises
// os::RangeError for a column that has no target table or field or may not be changed (KOD, and
// for history N_IZM and D_IZM), os::FileOpenError for a table that never loaded, and
// os::ConversionError for a code or N_IZM that is not an integer.
std::vector<std::string> massovoeIzmenenie(Sostojanie& s, const Stolbec_otobrazhenija& stolbec,
                                           const std::vector<StrokaObrabotki>& stroki,
                                           const os::Date& dataIzmenenija);

// After the change is written: the main, department, position, family, history and passport
// tables that it did not write are read again, dropping what other windows changed in them and
// did not save. A table that cannot be read leaves them all as they were (the error goes to the
// caller); the change stays written.
void perechitkaPosleIzmenenija(Sostojanie& s, const Stolbec_otobrazhenija& stolbec);

}  // namespace app
