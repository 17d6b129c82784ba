// The settings tabs "Константы" and "Печать": the constants grid with the employee list laid over
// a person constant's value, and the template grid with its path button, its numbered add and
// guarded delete, the folders above it and the keep-documents choice below it. Every edit goes
// into the shared table at once; the OK writes the files.
#include "app/service/form3.h"
#include "app/service/nastr_setka.h"
#include "app/service/nastrojki.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/vcl/layout.h"

namespace {

// Column k of the settings grids shows field k.
constexpr int kKolonkaNaimen = 3;
constexpr int kKolonkaZnachen = 4;
constexpr int kKolonkaShablon = 2;
constexpr int kKolonkaFail = 3;

// Lays the control over the cell as a drop-down over a grid cell stands: one pixel in from the
// cell's left and top edges, one pixel wider and higher than the cell.
void nadJachejkoj(TControl& c, const TStringGrid& setka, int kolonka, int stroka)
{
    const TRect r = setka.CellRect(kolonka, stroka);
    c.SetBounds(setka.Left() + r.Left + 1, setka.Top() + r.Top + 1, r.Width() + 1, r.Height() + 1);
}

}  // namespace

void TForm3::postroenieKonstant()
{
    StringGrid3 = place<TStringGrid>(KonstList, {4, 4, 497, 292});
    StringGrid3->setDefaultRowHeight(20);
    StringGrid3->OnSelectCell = handler(this, &TForm3::StringGrid3SelectCell);
    StringGrid3->OnSetEditText = handler(this, &TForm3::StringGrid3SetEditText);
    StringGrid3->OnClick = handler(this, &TForm3::StringGrid3Click);
    StringGrid3->OnKeyPress = handler(this, &TForm3::StringGrid3KeyPress);
    ComboBox9 = place<TComboBox>(KonstList, {0, 0, 260, 20});
    ComboBox9->setStyle(csDropDownList);
    ComboBox9->setVisible(false);
    ComboBox9->OnChange = handler(this, &TForm3::ComboBox9Change);
}

void TForm3::zapolnenieKonstant()
{
    // The list belongs to the row it was opened for; a refill ends that.
    ComboBox9->setVisible(false);
    strokaSpiskaLic_ = 0;
    const app::Tablica& konstanty = sost.tablKonstanty;
    app::zapolnenieSetkiNastroek(*StringGrid3, konstanty, {0, 1, 2},
                                 {{kKolonkaNaimen, 200, "Наименование константы"},
                                  {kKolonkaZnachen, 260, "Значение константы"}},
                                 kKolonkaNaimen);
    StringGrid3->setOptions(StringGrid3->Options() & ~goEditing);
    for (int32_t N = 1; N <= konstanty.kolZapisej(); ++N)
        if (app::licoKonstanta(app::znachenie(konstanty, N, "PEREMEN")))
            StringGrid3->setCells(kKolonkaZnachen, N, app::pokazZnachenijaKonstanty(sost, N));
}

void TForm3::StringGrid3SelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaKonst = ARow;
    const app::Tablica& konstanty = sost.tablKonstanty;
    const bool znachenie = ACol == kKolonkaZnachen && ARow >= 1 && ARow <= konstanty.kolZapisej();
    const bool lico = znachenie && app::licoKonstanta(app::znachenie(konstanty, ARow, "PEREMEN"));
    // A plain constant's value is typed; a person constant's is chosen from the list, so that
    // ZNACHEN always holds a code.
    StringGrid3->setOptions(znachenie && !lico ? StringGrid3->Options() | goEditing
                                               : StringGrid3->Options() & ~goEditing);
    if (!lico) {
        ComboBox9->setVisible(false);
        strokaSpiskaLic_ = 0;
        return;
    }
    // Each item keeps its employee's code, so that a choice made after the main table was
    // reloaded still names that employee.
    const app::Tablica& osnova = sost.tablOsnova;
    const std::optional<int32_t> vybrannyj =
        os::tryParseInteger(app::znachenie(konstanty, ARow, "ZNACHEN"));
    std::vector<std::string> imena;
    kodyLic_.clear();
    int tekushchij = -1;
    for (int32_t N = 1; N <= osnova.kolZapisej(); ++N) {
        const std::optional<int32_t> kod = os::tryParseInteger(app::znachenie(osnova, N, "KOD"));
        if (!kod)
            continue;
        if (kod == vybrannyj && tekushchij < 0)
            tekushchij = static_cast<int>(imena.size());
        imena.push_back(app::znachenie(osnova, N, "FIO"));
        kodyLic_.push_back(*kod);
    }
    ComboBox9->Items().Assign(imena);
    ComboBox9->setItemIndex(tekushchij);
    nadJachejkoj(*ComboBox9, *StringGrid3, kKolonkaZnachen, ARow);
    strokaSpiskaLic_ = ARow;
    ComboBox9->setVisible(true);
}

// The employee list over a person constant takes the focus from a click on the cell or a key
// typed there, not from an arrow key's move: the arrow keys go on through the rows, where a
// focused list would take the next arrow as another employee for the constant.
void TForm3::StringGrid3Click(TObject*)
{
    if (spisokLicTekushchejStroki())
        ComboBox9->SetFocus();
}

void TForm3::StringGrid3KeyPress(TObject*, char& Key)
{
    if (spisokLicTekushchejStroki()) {
        ComboBox9->SetFocus();
        Key = 0;
    }
}

bool TForm3::spisokLicTekushchejStroki() const
{
    return ComboBox9->Visible() && strokaSpiskaLic_ >= 1 && strokaSpiskaLic_ == StringGrid3->Row()
           && StringGrid3->Col() == kKolonkaZnachen;
}

void TForm3::StringGrid3SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    if (ACol != kKolonkaZnachen
        || app::licoKonstanta(app::znachenie(sost.tablKonstanty, ARow, "PEREMEN")))
        return;
    app::pravkaJachejki(sost.tablKonstanty, ACol, ARow, Value);
}

void TForm3::ComboBox9Change(TObject*)
{
    app::Tablica& konstanty = sost.tablKonstanty;
    const int stroka = strokaSpiskaLic_;
    const int i = ComboBox9->ItemIndex();
    if (stroka < 1 || stroka > konstanty.kolZapisej() || i < 0
        || i >= static_cast<int>(kodyLic_.size())
        || !app::licoKonstanta(app::znachenie(konstanty, stroka, "PEREMEN")))
        return;
    const int32_t kod = kodyLic_[static_cast<size_t>(i)];
    const int32_t N = app::nomerstrokipokodu(sost.tablOsnova, kod);
    if (N == 0) {
        ShowMessage("Сотрудника с кодом " + std::to_string(kod)
                    + " больше нет в перечне. Выберите сотрудника заново.");
        return;
    }
    StringGrid3->setCells(kKolonkaZnachen, stroka, app::znachenie(sost.tablOsnova, N, "FIO"));
    konstanty.izmeneniePolja(stroka, "ZNACHEN", std::to_string(kod));
}

void TForm3::postroeniePechati()
{
    Edit4 = placeLabeled<TEdit>(PechatList, "Каталог с шаблонами приказов:", {8, 8},
                                {8, 24, 455, 22}, &Label6);
    Button12 = place<TButton>(PechatList, "...", {468, 24, 25, 22});
    Button12->OnClick = handler(this, &TForm3::Button12Click);
    Edit5 = placeLabeled<TEdit>(PechatList, "Сохранять документы в каталоге:", {8, 54},
                                {8, 70, 455, 22}, &Label7);
    Button8 = place<TButton>(PechatList, "...", {468, 70, 25, 22});
    Button8->OnClick = handler(this, &TForm3::Button8Click);

    SpeedButton5 = place<TSpeedButton>(PechatList, "+", {8, 100, 26, 26});
    SpeedButton5->setHint("Добавить шаблон");
    SpeedButton5->OnClick = handler(this, &TForm3::SpeedButton5Click);
    SpeedButton6 = place<TSpeedButton>(PechatList, "-", {36, 100, 26, 26});
    SpeedButton6->setHint("Удалить шаблон");
    SpeedButton6->OnClick = handler(this, &TForm3::SpeedButton6Click);

    StringGrid4 = place<TStringGrid>(PechatList, {4, 130, 497, 108});
    StringGrid4->setDefaultRowHeight(20);
    StringGrid4->OnSelectCell = handler(this, &TForm3::StringGrid4SelectCell);
    StringGrid4->OnSetEditText = handler(this, &TForm3::StringGrid4SetEditText);
    StringGrid4->OnClick = handler(this, &TForm3::StringGrid4Click);
    Button7 = place<TButton>(PechatList, "...", {0, 0, 22, 17});
    Button7->setVisible(false);
    Button7->OnClick = handler(this, &TForm3::Button7Click);

    RadioGroup1 =
        place<TRadioGroup>(PechatList, "Сохранять распечатанные документы?", {8, 242, 300, 52});
    RadioGroup1->setColumns(2);
    RadioGroup1->Items().Assign({"ДА", "НЕТ"});
    RadioGroup1->OnClick = handler(this, &TForm3::RadioGroup1Click);
    RadioGroup1->setItemIndex(sost.sohranjatDokumenty ? 0 : 1);
}

void TForm3::zapolneniePechati(bool skrytPrim)
{
    Button7->setVisible(false);
    strokaKnopkiPuti_ = 0;
    std::vector<int> skrytye{0, 1};
    if (skrytPrim)
        skrytye.push_back(4);
    app::zapolnenieSetkiNastroek(*StringGrid4, sost.tablPechat, skrytye,
                                 {{kKolonkaShablon, 150, "Наименование шаблона"},
                                  {kKolonkaFail, 310, "Расположение шаблона печати"}},
                                 kKolonkaShablon);
}

void TForm3::StringGrid4SelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaPechat = ARow;
    // The button belongs to the path cell it stands in; any other cell takes it away.
    if (ACol != kKolonkaFail || ARow < 1 || ARow > sost.tablPechat.kolZapisej()) {
        Button7->setVisible(false);
        strokaKnopkiPuti_ = 0;
        return;
    }
    const TRect r = StringGrid4->CellRect(ACol, ARow);
    Button7->SetBounds(StringGrid4->Left() + r.Right - Button7->Width() + 2,
                       StringGrid4->Top() + r.Top + 2, Button7->Width(), Button7->Height());
    strokaKnopkiPuti_ = ARow;
    Button7->setVisible(true);
}

// The path button takes the focus from a click on the path cell, not from an arrow key's move:
// the arrow keys go on through the grid, and a path cell reached by them is typed into.
void TForm3::StringGrid4Click(TObject*)
{
    if (Button7->Visible() && strokaKnopkiPuti_ >= 1 && strokaKnopkiPuti_ == StringGrid4->Row()
        && StringGrid4->Col() == kKolonkaFail)
        Button7->SetFocus();
}

void TForm3::StringGrid4SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    app::pravkaJachejki(sost.tablPechat, ACol, ARow, Value);
}

void TForm3::Button7Click(TObject*)
{
    const int stroka = strokaKnopkiPuti_;
    if (stroka < 1 || stroka > sost.tablPechat.kolZapisej())
        return;
    OpenDialog1.setInitialDir(os::folderOf(StringGrid4->Cells(kKolonkaFail, stroka)));
    OpenDialog1.setFileName("");
    if (!OpenDialog1.Execute())
        return;
    StringGrid4->setCells(kKolonkaFail, stroka, OpenDialog1.FileName());
    sost.tablPechat.izmeneniePolja(stroka, "FAIL", OpenDialog1.FileName());
}

void TForm3::SpeedButton5Click(TObject*)
{
    const int32_t N = app::dobavlenieNumerovannojZapisi(sost.tablPechat);
    zapolneniePechati(false);
    StringGrid4->setRow(N);
    strokaPechat = N;
}

void TForm3::SpeedButton6Click(TObject*)
{
    if (app::udalenieVybrannojZapisi(sost.tablPechat, strokaPechat))
        zapolneniePechati(false);
}
