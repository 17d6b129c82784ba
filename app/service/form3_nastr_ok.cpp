// The settings' "О К": what can refuse it is checked before anything is written or applied; then
// config.ini, the configuration in force, the data folder's tables when the main table's path
// changed, the additional fields, the settings tables, the preview panel and the list.
#include "app/main/form1.h"
#include "app/main/startup.h"
#include "app/service/form3.h"
#include "app/service/nastrojki.h"

#include <optional>

void TForm3::Button4Click(TObject*)
{
    app::Sostojanie& s = sost;
    TForm1& glavnoe = *s.okna.Form1;
    // The OK may read another data folder's tables and writes config.ini and the settings tables.
    const BusyCursor zanjat;

    app::Konfiguracija konf = s.konfig;
    konf.konfigPut = Edit3->Text();
    konf.konfigDok = Edit4->Text();
    konf.konfigVyvod = Edit5->Text();
    konf.konfigInterfejs = RadioGroup10->ItemIndex() == 0 ? 0 : 1;
    app::proverkaPutiNastroek(Label5->Caption(), konf.konfigPut);
    app::proverkaPutiNastroek(Label6->Caption(), konf.konfigDok);
    app::proverkaPutiNastroek(Label7->Caption(), konf.konfigVyvod);
    const int staroe = s.chisloDopPolej;
    const int novoe = app::chisloDopPolejIzTeksta(SpinEdit1->Text(), staroe);
    // A width typed on the "Интерфейс" tab that is no number would stop the next start.
    if (s.tablStolb.zagruzhena())
        app::stolbcyIzTablicy(s.tablStolb);
    // The tables of another data folder are read whole before anything changes; a path that
    // names no readable table leaves everything as it was.
    std::optional<app::Sostojanie> novyeDannye;
    if (konf.konfigPut != s.konfig.konfigPut
        || (!konf.konfigPut.empty() && !s.tablOsnova.zagruzhena()))
        novyeDannye = app::prochtenieDannyh(s, konf.konfigPut);
    const bool udalit =
        novoe >= staroe
        || dialogs().askYesNo(
            "Вы уверены, что хотите удалить дополнительные поля??? Возможна потеря данных!!!");

    const bool panel = RadioGroup2->ItemIndex() == 1;
    const int rezhim = RadioGroup9->ItemIndex() == 1 ? 1 : 0;
    if (!app::zapisKonfiguraciiNastroek(s, konf, panel, rezhim))
        ShowMessage("Не найден файл Config.ini, сейчас он будет создан");
    Close();

    s.konfig.konfigDok = konf.konfigDok;
    s.konfig.konfigVyvod = konf.konfigVyvod;
    s.konfig.konfigInterfejs = konf.konfigInterfejs;
    s.rezhimDolzhnostej = rezhim;
    glavnoe.ustanovkaInterfejsa(konf.konfigInterfejs);
    if (novyeDannye) {
        // The list shows the new folder's employees, all of them.
        app::vstavkaDannyh(s, std::move(*novyeDannye));
        app::sbrosTekushchego(s);
        s.spisokKodov = "-1";
        glavnoe.setCaption("Перечень сотрудников");
    }
    if (udalit && novoe != staroe)
        app::izmenenieDopPolej(s, novoe);
    const std::vector<std::string> nezapisany = app::zapisNastroek(s, novoe != staroe);

    glavnoe.pokazPaneliProsmotra(panel);
    glavnoe.perezapolnenieSpiska(s.spisokKodov);
    // The first row's employee becomes the current one, from the tables as they now are.
    TStringGrid& spisok = *glavnoe.StringGrid1;
    if (spisok.Visible() && spisok.RowCount() > 1 && spisok.Row() != 1)
        spisok.setRow(1);
    // A card of the previous data folder's employee must not save into the new folder's tables.
    if (novyeDannye)
        glavnoe.obnovlenieKarty();
    if (!nezapisany.empty())
        ShowMessage(app::tekstNezapisannyh(nezapisany));
}
