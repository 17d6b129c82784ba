// The record commands: new employee, show all, delete, archive, and the hidden DOS->WIN
// conversion.
#include "app/card/form2.h"
#include "app/main/form1.h"
#include "app/main/komandy.h"
#include "app/model/reestr.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/os/process.h"

namespace {

const char* const kNetBaz = "Не найдены базы! Настройте программу.";

}  // namespace

void TForm1::N1_4Click(TObject*)
{
    if (!sost.tablOsnova.zagruzhena()) {
        ShowMessage(kNetBaz);
        return;
    }
    sost.spisokKodov = "-1";
    const int32_t kod = app::dobavlenieSotrudnika(sost);
    zapolnenieOsnovnojTablitsy(sost.spisokKodov);
    setCaption("Перечень сотрудников");
    TForm2* karta = sost.okna.karta();
    // A card already shown is hidden first, so that showing it again loads the new employee.
    if (karta != nullptr && karta->Visible())
        karta->Hide();
    if (karta != nullptr)
        karta->setCaption("Карточка нового сотрудника");
    const int poslednjaja = StringGrid1->RowCount() - 1;
    if (StringGrid1->Row() != poslednjaja)
        StringGrid1->setRow(poslednjaja);
    else
        vyborStroki(poslednjaja);
    // The new records are the current employee also where the list does not show them.
    if (sost.tekKod != kod)
        app::ustanovkaTekushchego(sost, kod);
    if (karta != nullptr)
        karta->Show();
}

void TForm1::N1_5Click(TObject*)
{
    if (sost.konfig.konfigPut.empty()) {
        ShowMessage(kNetBaz);
        return;
    }
    const BusyCursor zanjat;
    app::perezagruzkaTablic(sost);
    sost.spisokKodov = "-1";
    setCaption("Перечень сотрудников");
    perezapolnenieSpiska(sost.spisokKodov);
    obnovlenieKarty();
}

void TForm1::obnovlenieKarty()
{
    TForm2* karta = sost.okna.Form2;
    if (karta == nullptr || !karta->Visible())
        return;
    const bool tekushchij = karta->kodKarty() && karta->kodKarty() == sost.tekKod;
    karta->Hide();
    if (tekushchij)
        karta->Show();
}

void TForm1::N1_9Click(TObject*)
{
    // Only an employee who still stands in the main table under the selected code is deleted.
    if (!app::proverkaTekushchego(sost))
        return;
    if (!dialogs().askYesNo(
            "Вы уверены, что хотите удалить эту запись??? Востановить её не удасться"))
        return;
    const BusyCursor zanjat;
    app::udalenieSotrudnika(sost);
    // Marked before the refill, whose row selection may fail: the exit must offer the write.
    sost.flagUdalenija = true;
    perezapolnenieSpiska(sost.spisokKodov);
}

void TForm1::N2_5Click(TObject*)
{
    if (!dialogs().askYesNo("Вы хотите произвести архивирование"))
        return;
    // The folder the tables were read from; a path without a folder part names the working one.
    const std::string papka = sost.papkaDannyh().empty() ? "./" : sost.papkaDannyh();
    // Without a data folder there is nothing to archive (and no folder to archive into).
    std::vector<std::string> fajly;
    if (!sost.konfig.konfigPut.empty() && os::folderExists(papka))
        fajly = app::tablicyPapki(papka);
    // The names are whole paths; a relative data folder is taken from the program's working
    // folder, as the tables are, so zip starts in that same folder.
    if (fajly.empty() || !os::startDetached("zip", app::argumentyArhiva(papka, os::today(), fajly)))
        ShowMessage("Немогу выполнить архивирование!");
}

void TForm1::N2_2Click(TObject*)
{
    if (!dialogs().askYesNo("Вы уверены, что хотите перевести базу в WIN кодировку"))
        return;
    if (!sost.tablOsnova.zagruzhena()) {
        ShowMessage(kNetBaz);
        return;
    }
    const BusyCursor zanjat;
    sost.tablOsnova.izmenenie(
        [](tables::TBaza&, std::string& dannye) { dannye = os::cp866ToCp1251(dannye); });
    perezapolnenieSpiska(sost.spisokKodov);
    if (dialogs().askYesNo("Вы уверены, что хотите сохранить новую кодировку")) {
        app::zapisTablic({&sost.tablOsnova});
    } else {
        app::perezagruzkaPoReestru(sost, {&app::Sostojanie::tablOsnova});
        perezapolnenieSpiska(sost.spisokKodov);
    }
}
