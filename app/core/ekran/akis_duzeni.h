// A layout that places its items left to right and wraps them into further runs when the width
// runs out (the wrapped actions of page headers and description lines); an item wider than a run
// is narrowed to it, down to its minimum width.
#pragma once

#include <QLayout>
#include <QList>

namespace nuvelo {

class AkisDuzeni : public QLayout
{
public:
    // `yatayBosluk` between items of a run, `dikeyBosluk` between runs; `ustHizali`: items sit at
    // the top of their run instead of its vertical centre.
    AkisDuzeni(int yatayBosluk, int dikeyBosluk, bool ustHizali, QWidget* ust = nullptr);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* oge) override;
    int count() const override { return ogeler_.size(); }
    QLayoutItem* itemAt(int sira) const override { return ogeler_.value(sira); }
    QLayoutItem* takeAt(int sira) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& alan) override;

private:
    static QSize boyut(const QLayoutItem* oge, int genislik);
    int yerlestir(const QRect& alan, bool uygula) const;

    QList<QLayoutItem*> ogeler_;
    int yatay_;
    int dikey_;
    bool ustHizali_;
};

} // namespace nuvelo
