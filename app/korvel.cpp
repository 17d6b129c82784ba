// Korvel's main block: the main window, then the message loop. The main window's creation runs
// the whole start-up; closing it ends the program.
#include "app/card/form2.h"
#include "app/main/form1.h"
#include "app/model/predchtenie.h"
#include "app/orders/form4.h"
#include "app/service/form3.h"
#include "platform/os/files.h"
#include "platform/vcl/vcl.h"

#include <memory>

int main(int argc, char** argv)
{
    // The data tables are read ahead on threads of their own while the window system starts; the
    // start-up takes those whose files stand as they were read. The threads are stopped and
    // joined once the main window is made (its start-up took what it takes), or when main ends.
    auto predchtenie = std::make_unique<app::Predchtenie>(os::programFolder());
    // The state outlives the application, which owns the windows that refer to it.
    app::Sostojanie sostojanie;
    sostojanie.predchtenie = predchtenie.get();
    TApplication application(argc, argv);
    sostojanie.papkaProgrammy = Application->ProgramFolder();
    // The other three are made at their first use, so that the list shows the sooner.
    sostojanie.okna.sozdanieKarty = [&] { Application->CreateForm<TForm2>(sostojanie); };
    sostojanie.okna.sozdanieServisa = [&] { Application->CreateForm<TForm3>(sostojanie); };
    sostojanie.okna.sozdaniePrikazov = [&] { Application->CreateForm<TForm4>(sostojanie); };
    Application->CreateForm<TForm1>(sostojanie);
    sostojanie.predchtenie = nullptr;
    predchtenie.reset();
    Application->Run();
    return 0;
}
