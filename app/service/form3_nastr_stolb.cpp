// The settings tab "Интерфейс": the list-column table Stolb in a grid, its cells typed into the
// table at once, columns added (numbered on) and deleted after a question. The column list the
// main list is built from follows every change.
#include "app/service/form3.h"
#include "app/service/nastr_setka.h"
#include "app/service/nastrojki.h"
#include "app/service/vybor_stolbcov.h"
#include "platform/os/errors.h"
#include "platform/vcl/layout.h"

namespace {

// The three narrow fields' columns are as wide as their captions: at 7 pixels a character of
// the field they would be too narrow to read (the table number's one character: 7 pixels).
constexpr int kShirinaKolonkiShiriny = 60;
constexpr int kShirinaKolonkiPolja = 90;
constexpr int kShirinaKolonkiBazy = 80;

// The width a new list column starts with: the start-up needs a number there.
constexpr const char* kShirinaNovojKolonki = "30";

// The column list taken afresh from Stolb. A width being typed may not be a number yet; the list
// keeps its columns then, and the OK names the record until the width is one.
void sledovanieStolbcov(app::Sostojanie& s)
{
    try {
        app::obnovlenieStolbcov(s);
    } catch (const os::ConversionError&) {
    }
}

}  // namespace

void TForm3::postroenieInterfejsa()
{
    SpeedButton3 = place<TSpeedButton>(InterfaceList, "+", {4, 4, 26, 26});
    SpeedButton3->setHint("Добавить колонку");
    SpeedButton3->OnClick = handler(this, &TForm3::SpeedButton3Click);
    SpeedButton4 = place<TSpeedButton>(InterfaceList, "-", {32, 4, 26, 26});
    SpeedButton4->setHint("Удалить колонку");
    SpeedButton4->OnClick = handler(this, &TForm3::SpeedButton4Click);
    StringGrid2 = place<TStringGrid>(InterfaceList, {4, 34, 497, 262});
    StringGrid2->setDefaultRowHeight(20);
    StringGrid2->OnSelectCell = handler(this, &TForm3::StringGrid2SelectCell);
    StringGrid2->OnSetEditText = handler(this, &TForm3::StringGrid2SetEditText);
}

void TForm3::zapolnenieStolbcovNastroek()
{
    app::zapolnenieSetkiNastroek(*StringGrid2, sost.tablStolb, {1, 6},
                                 {{2, 200, "Наименование колонки"},
                                  {3, kShirinaKolonkiShiriny, "Ширина"},
                                  {4, kShirinaKolonkiPolja, "Поле в базе"},
                                  {5, kShirinaKolonkiBazy, "Номер базы"}},
                                 2);
}

void TForm3::StringGrid2SelectCell(TObject*, int, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaStolb = ARow;
}

void TForm3::StringGrid2SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    if (app::pravkaJachejki(sost.tablStolb, ACol, ARow, Value))
        sledovanieStolbcov(sost);
}

void TForm3::SpeedButton3Click(TObject*)
{
    if (!dialogs().askYesNo("Вы действительно хотите добавить новую колонку? Для этого надо знать "
                            "структуру базы!"))
        return;
    const int32_t N = app::dobavlenieNumerovannojZapisi(sost.tablStolb);
    sost.tablStolb.izmeneniePolja(N, "SHIRINA", kShirinaNovojKolonki);
    sledovanieStolbcov(sost);
    zapolnenieStolbcovNastroek();
    StringGrid2->setRow(N);
    strokaStolb = N;
}

void TForm3::SpeedButton4Click(TObject*)
{
    // Only a row that shows a record is deleted, and only then asked about.
    if (strokaStolb < 1 || strokaStolb > sost.tablStolb.kolZapisej())
        return;
    if (!dialogs().askYesNo("Вы действительно хотите удалить колонку основной таблицы?"))
        return;
    app::udalenieVybrannojZapisi(sost.tablStolb, strokaStolb);
    sledovanieStolbcov(sost);
    zapolnenieStolbcovNastroek();
}
