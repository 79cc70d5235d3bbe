// The page a menu entry shows until its own screen is part of the program.
#pragma once

#include <QWidget>

namespace nuvelo {

class HazirDegilSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit HazirDegilSayfasi(const QString& baslik, QWidget* ust = nullptr);
};

} // namespace nuvelo
