// The employee list: its fill, the marker of dismissed employees, the row selection with the
// status bar and the preview panel, and the keys and clicks that open the card.
#include "app/main/form1.h"
#include "app/main/spisok.h"
#include "app/model/zagruzka_foto.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"

#include <optional>

void TForm1::zapolnenieOsnovnojTablitsy(const std::string& spisok)
{
    kodySpiska_ = app::kodySpiska(spisok, sost.tablOsnova);
    if (sost.konfig.konfigInterfejs != 0) {
        // The payroll clerk's interface does not fill the list.
        StringGrid1->Invalidate();
        return;
    }
    // Every column looks the codes up as integers: a code that is not one is named with its
    // table before any cell is written.
    for (const std::string& kod : kodySpiska_)
        if (!os::tryParseInteger(kod))
            throw os::ConversionError("В таблице " + sost.tablOsnova.fajl() + ", поле KOD: «" + kod
                                      + "» не является целым числом");
    app::YachejkiSpiska& yachejki = yachejkiSpiska_;
    yachejki.zapolnit(sost, kodySpiska_);
    // Rows are added before the columns are cut and the cells written, and removed after:
    // cutting the current row or column off runs the row selection, which may fail (a photo),
    // and must find the list's rows.
    const int strok = 1 + static_cast<int>(kodySpiska_.size());
    if (strok > StringGrid1->RowCount())
        StringGrid1->setRowCount(strok);
    StringGrid1->setColCount(1 + static_cast<int>(yachejki.stolbcov()));
    StringGrid1->setOptions(StringGrid1->Options() | goColSizing);
    StringGrid1->setColWidths(0, 10);
    for (size_t c = 0; c < yachejki.stolbcov(); ++c) {
        const int kolonka = static_cast<int>(c + 1);
        StringGrid1->setCells(kolonka, 0, yachejki.zagolovok(c).tekst);
        StringGrid1->setColWidths(kolonka, yachejki.zagolovok(c).shirina);
    }
    // All cells at once, from the one buffer that holds their texts.
    StringGrid1->setCellBlock(1, 1, static_cast<int>(yachejki.stolbcov()), yachejki.tekstVsego(),
                              yachejki.granicy());
    StringGrid1->Invalidate();
    StringGrid1->setRowCount(strok);
}

void TForm1::perezapolnenieSpiska(const std::string& spisok)
{
    if (sost.tablOsnova.kolZapisej() == 0) {
        StringGrid1->setVisible(false);
        StatusBar->setPanelText("");
        app::sbrosTekushchego(sost);
        if (Panel1->Visible())
            zapolneniePaneliProsmotra();
        return;
    }
    // Taken before the fill, whose cutting of rows may already run the row selection.
    const std::optional<int32_t> prezhnij =
        app::proverkaTekushchego(sost) ? sost.tekKod : std::nullopt;
    const int prezhnjajaStroka = StringGrid1->Row();
    zapolnenieOsnovnojTablitsy(spisok);
    const int stroka = prezhnij ? strokaKoda(*prezhnij, prezhnjajaStroka) : 0;
    if (stroka == 0)
        vyborStroki(StringGrid1->Row());
    else if (StringGrid1->Row() != stroka)
        StringGrid1->setRow(stroka);
    else
        vyborStroki(stroka);
}

int TForm1::strokaKoda(int32_t kod, int predpochtitelnaja) const
{
    // The payroll clerk's list shows nobody: no row belongs to an employee there.
    if (sost.konfig.konfigInterfejs != 0)
        return 0;
    auto pokazyvaet = [kod](const std::string& tekst) { return os::tryParseInteger(tekst) == kod; };
    if (const std::string* tam = kodStroki(predpochtitelnaja); tam != nullptr && pokazyvaet(*tam))
        return predpochtitelnaja;
    for (size_t i = 0; i < kodySpiska_.size(); ++i)
        if (pokazyvaet(kodySpiska_[i]))
            return static_cast<int>(i + 1);
    return 0;
}

const std::string* TForm1::kodStroki(int ARow) const
{
    if (ARow < 1 || ARow > static_cast<int>(kodySpiska_.size()))
        return nullptr;
    return &kodySpiska_[static_cast<size_t>(ARow - 1)];
}

int32_t TForm1::zapisOsnovyDljaMarkera(const std::string& kod)
{
    // Any change of the main table, by any window, or its reload gives the table a new index.
    return sost.tablOsnova.indeksPolja("KOD").pervaja(kod);
}

TColor TForm1::cvetMarkera(int ARow)
{
    const std::string* kod = kodStroki(ARow);
    if (kod == nullptr)
        return clBtnFace;
    const int32_t zapis = zapisOsnovyDljaMarkera(*kod);
    if (zapis > 0 && app::znachenie(sost.tablOsnova, zapis, "UVOLEN") == "1")
        return clRed;
    return clBtnFace;
}

void TForm1::StringGrid1DrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState)
{
    if (ACol != 0 || ARow < 1)
        return;
    StringGrid1->Canvas().setBrushColor(cvetMarkera(ARow));
    StringGrid1->Canvas().FillRect(Rect);
}

void TForm1::StringGrid1SelectCell(TObject*, int, int ARow, bool& CanSelect)
{
    CanSelect = true;
    vyborStroki(ARow);
}

void TForm1::vyborStroki(int ARow)
{
    const std::string* kod = kodStroki(ARow);
    // No employee for a row beyond the codes, in an empty main table, or in the payroll clerk's
    // unfilled list, whose rows show nobody.
    if (kod == nullptr || sost.tablOsnova.kolZapisej() == 0 || sost.konfig.konfigInterfejs != 0) {
        app::sbrosTekushchego(sost);
        return;
    }
    int32_t chislo = 0;
    try {
        chislo = os::parseInteger(*kod);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError("Таблица " + sost.tablOsnova.fajl()
                                  + ", поле KOD: " + oshibka.what());
    }
    app::ustanovkaTekushchego(sost, chislo);
    StatusBar->setPanelText("Строка № " + std::to_string(ARow) + " из "
                            + std::to_string(StringGrid1->RowCount() - 1));
    if (Panel1->Visible())
        zapolneniePaneliProsmotra();
}

void TForm1::zapolneniePaneliProsmotra()
{
    const app::Tablica& osnova = sost.tablOsnova;
    const int32_t zapis = sost.tekZapOsnova;
    StaticText1->setCaption(app::znachenie(osnova, zapis, "FIO"));

    auto imjaIzSpravochnika = [](const app::Tablica& spravochnik, const char* pole,
                                 const std::string& nomer) -> std::optional<std::string> {
        int32_t najdeno = app::pervajaPoKodu(spravochnik, "NOM", nomer);
        if (najdeno == 0)
            return std::nullopt;
        return app::znachenie(spravochnik, najdeno, pole);
    };
    const std::string dolzh = app::znachenie(osnova, zapis, "DOLZH");
    if (dolzh.empty())
        StaticText2->setCaption("Должность не указана");
    else if (auto imja = imjaIzSpravochnika(sost.tablDolzh, "DOLZH", dolzh))
        StaticText2->setCaption("Должность: " + *imja);
    else
        StaticText2->setCaption("Должность удалена");

    StaticText3->setCaption("Оклад: " + app::znachenie(osnova, zapis, "OKLAD") + " рублей");

    const std::string otdel = app::znachenie(osnova, zapis, "OTDEL");
    if (otdel.empty())
        StaticText4->setCaption("");
    else if (auto imja = imjaIzSpravochnika(sost.tablOtdel, "OTDEL", otdel))
        StaticText4->setCaption("Отдел: " + *imja);
    else
        StaticText4->setCaption("Отдел удален");

    // A photo that cannot be read shows the no-photo picture and is told once; it stops nothing
    // that selects or refills.
    const std::string oshibka =
        app::zagruzkaFoto(*Foto1, sost, app::znachenie(osnova, zapis, "FOTO"));
    if (!oshibka.empty())
        dialogs().showError(oshibka);
}

void TForm1::StringGrid1DblClick(TObject*)
{
    if (sost.tablOsnova.kolZapisej() > 0)
        N1_10->Click();
    else
        N1_4->Click();
}

void TForm1::StringGrid1KeyPress(TObject*, char& Key)
{
    if (Key == 13)
        N1_10->Click();
}

void TForm1::N2_9Click(TObject*)
{
    if (Panel1->Visible()) {
        pokazPaneliProsmotra(false);
        return;
    }
    pokazPaneliProsmotra(true);
    // Row 1's employee becomes the current one: the highlight moves there too, so that the
    // commands act on the employee the user sees selected.
    if (StringGrid1->Row() != 1 && StringGrid1->RowCount() > 1)
        StringGrid1->setRow(1);
    else
        vyborStroki(1);
}

void TForm1::SpeedButton14Click(TObject*)
{
    N2_9->Click();
}
