#pragma once
// A user's mouse on a string grid of the orders window, through its Qt widgets on the offscreen
// platform, so that the grid raises what a user's click raises (its selection first).
#include "platform/vcl/grid.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace prikazy_test {

inline QTableView* vid(TStringGrid& g)
{
    return qobject_cast<QTableView*>(g.widget());
}

// The middle of cell (col, row) of a data row, in the viewport's coordinates.
inline QPoint seredina(TStringGrid& g, int col, int row)
{
    const TRect r = g.CellRect(col, row);
    const QPoint nachalo = vid(g)->viewport()->pos();
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) - nachalo;
}

inline void pokazat(TStringGrid& g)
{
    QWidget* okno = g.widget()->window();
    okno->show();
    okno->activateWindow();
    (void)QTest::qWaitForWindowExposed(okno);
}

inline void klik(TStringGrid& g, int col, int row)
{
    pokazat(g);
    QTest::mouseClick(vid(g)->viewport(), Qt::LeftButton, {}, seredina(g, col, row));
}

inline void dvojnojKlik(TStringGrid& g, int col, int row)
{
    pokazat(g);
    QTest::mouseDClick(vid(g)->viewport(), Qt::LeftButton, {}, seredina(g, col, row));
}

// A double click on the caption of the column.
inline void dvojnojKlikPoZagolovku(TStringGrid& g, int col)
{
    pokazat(g);
    QHeaderView* h = vid(g)->horizontalHeader();
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {},
                       QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
}

}  // namespace prikazy_test
