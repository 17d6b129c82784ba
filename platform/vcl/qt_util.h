#pragma once
// Conversions between the layer's plain types and Qt's (inside the layer only).
#include <QColor>
#include <QRect>
#include <QString>

#include <string>

#include "platform/vcl/types.h"

inline QString toQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}

// Menu and button texts treat "&" as a mnemonic marker; doubling it shows it as it stands.
inline QString plainMnemonicText(const std::string& text)
{
    return toQt(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
// The caption as it was set, from a text made by plainMnemonicText.
inline std::string plainCaptionOf(QString shown)
{
    return fromQt(shown.replace(QStringLiteral("&&"), QStringLiteral("&")));
}

QColor toQColor(TColor color);

inline QRect toQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect fromQRect(const QRect& r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
