// The least Qt Widgets program with a list, beside which the start-up benchmark times Korvel's:
// a window holding a table of one cell, shown, and the message loop.
#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char** argv)
{
    QApplication prilozhenie(argc, argv);
    QMainWindow okno;
    okno.setCentralWidget(new QTableWidget(1, 1));
    okno.resize(800, 600);
    okno.show();
    return QApplication::exec();
}
