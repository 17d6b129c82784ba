// The main window's start-up and exit.
#include "app/main/form1.h"
#include "app/main/startup.h"
#include "app/model/config.h"

void TForm1::FormCreate(TObject*)
{
    app::sbrosFlagov(sost);
    app::udalenieKonfiguratora(sost);
    const std::string strokaVida = app::chtenieKonfiguracii(sost);

    // The view string read from the configuration decides the preview panel and the positions mode
    // before the interface is set.
    pokazPaneliProsmotra(app::panelProsmotraPokazana(strokaVida));
    sost.rezhimDolzhnostej = app::rezhimDolzhnostejIzVida(strokaVida);
    ustanovkaInterfejsa(sost.konfig.konfigInterfejs);

    // Scope object living to the end of FormCreate, so it spans the finishing of writes and the
    // loading.
    const BusyCursor zanjat;
    if (const std::string nezaversheno = app::zavershenieZapisej(sost); !nezaversheno.empty())
        dialogs().showError(nezaversheno);
    app::zagruzkaNastroek(sost);
    sost.spisokKodov = "-1";
    if (app::zagruzkaBazDannyh(sost)) {
        // A failed load leaves the list unfilled; an empty main table hides the grid instead of
        // filling it.
        if (sost.tablOsnova.kolZapisej() == 0)
            StringGrid1->setVisible(false);
        else
            zapolnenieOsnovnojTablitsy(sost.spisokKodov);
    }

    // Covers the screen's width and all but 30 pixels of its height.
    SetBounds(0, 0, Screen->Width(), Screen->Height() - 30);
}

void TForm1::FormClose(TObject*, TCloseAction& Action)
{
    // Without the deletion flag the window closes with nothing asked.
    if (!sost.flagUdalenija)
        return;
    if (!dialogs().askYesNo("Не смотря на все предупреждения, вы все-таки хотите, чтобы удалённые "
                            "записи исчезли???"))
        return;
    try {
        std::vector<std::string> ostavleny;
        {
            // Inner block, so the scope object ends before any message is shown.
            const BusyCursor zanjat;
            ostavleny = app::zapisPriVyhode(sost);
        }
        if (!ostavleny.empty())
            ShowMessage(app::tekstNezapisannyh(ostavleny));
    } catch (const os::Error& oshibka) {
        // The tables could not all be written: the window stays open, so that the deletions are
        // not lost unseen; the user may try again or leave with "Нет".
        dialogs().showError(oshibka.what());
        Action = caNone;
    }
}

void TForm1::ustanovkaInterfejsa(int interfejs)
{
    // Interface 0 shows SpeedButton8, SpeedButton9 and N6 and hides N7; any other value does the
    // reverse. arrange runs after the visibility changes.
    const bool kadrovik = interfejs == 0;
    SpeedButton8->setVisible(kadrovik);
    SpeedButton9->setVisible(kadrovik);
    N6->setVisible(kadrovik);
    N7->setVisible(!kadrovik);
    ToolBar1->arrange();
}

void TForm1::pokazPaneliProsmotra(bool pokazat)
{
    Panel1->setVisible(pokazat);
    // The caption names what the item will do next.
    N2_9->setCaption(pokazat ? "Убрать панель предпросмотра" : "Показать панель предпросмотра");
}
