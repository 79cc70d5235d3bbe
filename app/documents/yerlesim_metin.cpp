// Text element of the layout kit: measuring, breaking into lines, shrinking and drawing.
#include "documents/yerlesim_metin.h"

#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

namespace nuvelo {

namespace {

const OlcumYaziTipi& olcumYaziTipi(const MetinStili& s)
{
    return s.katalog.varsayilanAile().olcum(s.tip);
}

// Ascent and descent of a face per point of size, from its drawing font at the reference size
// (pixel sizes, so the ratio does not depend on any device). Kept per family and weight.
double yuzOrani(const MetinStili& s, bool yukselis)
{
    static QMutex kilit;
    static std::map<std::pair<QString, YaziTipi>, std::pair<double, double>> oranlar;
    const auto anahtar = std::make_pair(s.katalog.varsayilanKimlik(), s.tip);
    QMutexLocker kilitli(&kilit);
    auto it = oranlar.find(anahtar);
    if (it == oranlar.end()) {
        const OlcekliYaziTipi yazi = s.katalog.varsayilanAile().olcekliYaziTipi(s.tip, referansPikselBoyutu);
        const QFontMetricsF olcu(yazi.yazi);
        it = oranlar
                 .emplace(anahtar, std::make_pair(olcu.ascent() / referansPikselBoyutu,
                                                  olcu.descent() / referansPikselBoyutu))
                 .first;
    }
    return yukselis ? it->second.first : it->second.second;
}

// A word with the blanks that follow it, in one run's style.
struct Parca
{
    int stil = 0;
    QString metin;
    double genislik = 0;         // with the trailing blanks
    double dolulukGenisligi = 0; // without them
    bool satirSonu = false;      // a line break follows
};

struct Satir
{
    std::vector<Parca> parcalar;
    double genislik = 0;
};

class Metin final : public Oge
{
public:
    Metin(std::vector<MetinParcasi> p, MetinAyari a) : parcalar_(std::move(p)), ayar_(a)
    {
        ayar_.satirSiniri = std::max(1, ayar_.satirSiniri);
        for (auto& parca : parcalar_) {
            if (!std::isfinite(parca.stil.punto) || parca.stil.punto < 0)
                parca.stil.punto = 0;
            if (ayar_.kip != MetinKipi::sar) // one line: line breaks read as blanks
                parca.metin.replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .replace(QLatin1Char('\r'), QLatin1Char(' '));
        }
        for (int i = 0; i < int(parcalar_.size()); ++i)
            kelimelereAyir(i);
    }

    QSizeF olc(double genislik) const override
    {
        if (ayar_.kip != MetinKipi::sar) {
            const double w = tekSatirGenisligi();
            const double olcek = ayar_.kip == MetinKipi::sigdir ? kucultme(w, genislik) : 1;
            // Held at its smallest scale the line is wider than the room; it is cut off there.
            const double gorunen =
                ayar_.kip == MetinKipi::tekSatir ? w : std::min(w * olcek, std::max(0.0, genislik));
            return {gorunen, satirYuksekligi(kelimeler_) * olcek};
        }
        double w = 0, h = 0;
        for (const auto& s : satirlar(genislik)) {
            w = std::max(w, s.genislik);
            h += satirYuksekligi(s.parcalar);
        }
        return {w, h};
    }

    bool daraltilabilir() const override { return ayar_.kip == MetinKipi::sigdir; }

    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        if (kelimeler_.empty())
            return;
        boyaci.save();
        boyaci.setClipRect(alan.adjusted(0, -2, 0, 2), Qt::IntersectClip); // room for descenders
        if (ayar_.kip == MetinKipi::sar) {
            double y = alan.top();
            for (const auto& s : satirlar(alan.width())) {
                satirCiz(boyaci, s, alan, y, 1);
                y += satirYuksekligi(s.parcalar);
            }
        } else {
            Satir s{kelimeler_, tekSatirGenisligi()};
            const double olcek = ayar_.kip == MetinKipi::sigdir ? kucultme(s.genislik, alan.width()) : 1;
            satirCiz(boyaci, s, alan, alan.top(), olcek);
        }
        boyaci.restore();
    }

private:
    void kelimelereAyir(int stil)
    {
        const QString& m = parcalar_[stil].metin;
        const MetinStili& st = parcalar_[stil].stil;
        qsizetype i = 0;
        while (i < m.size()) {
            Parca p{stil, {}};
            while (i < m.size() && m.at(i) != QLatin1Char(' ') && m.at(i) != QLatin1Char('\n'))
                p.metin += m.at(i++);
            p.dolulukGenisligi = st.genislik(p.metin);
            while (i < m.size() && (m.at(i) == QLatin1Char(' ') || m.at(i) == QLatin1Char('\n'))) {
                if (m.at(i) == QLatin1Char('\n'))
                    p.satirSonu = true;
                else
                    p.metin += m.at(i);
                ++i;
            }
            p.genislik = st.genislik(p.metin);
            kelimeler_.push_back(std::move(p));
        }
    }

    double tekSatirGenisligi() const
    {
        double w = 0;
        for (const auto& k : kelimeler_)
            w += k.genislik;
        return kelimeler_.empty() ? 0 : w - kelimeler_.back().genislik + kelimeler_.back().dolulukGenisligi;
    }

    double kucultme(double dogal, double genislik) const
    {
        if (!(dogal > 0) || !std::isfinite(genislik) || dogal <= genislik)
            return 1;
        double enKucuk = 0;
        for (const auto& p : parcalar_)
            if (p.stil.punto > 0)
                enKucuk = std::max(enKucuk, std::min(1.0, ayar_.enKucukPunto / p.stil.punto));
        return std::max(std::max(0.0, genislik) / dogal, enKucuk);
    }

    double satirYuksekligi(const std::vector<Parca>& parcalar) const
    {
        double h = 0;
        for (const auto& p : parcalar)
            h = std::max(h, parcalar_[p.stil].stil.satirYuksekligi());
        if (parcalar.empty() && !parcalar_.empty()) // an empty text keeps the height of its line
            h = parcalar_.front().stil.satirYuksekligi();
        return h;
    }

    // A word wider than the whole line is cut at characters.
    void kelimeyiBol(const Parca& k, double genislik, std::vector<Parca>& cikti) const
    {
        const MetinStili& st = parcalar_[k.stil].stil;
        QString kalan = k.metin;
        while (!kalan.isEmpty()) {
            qsizetype n = 1;
            while (n < kalan.size() && st.genislik(kalan.left(n + 1).trimmed()) <= genislik)
                ++n;
            if (n < kalan.size() && kalan.at(n - 1).isHighSurrogate())
                ++n;
            Parca p{k.stil, kalan.left(n)};
            p.dolulukGenisligi = st.genislik(p.metin.trimmed());
            p.genislik = st.genislik(p.metin);
            kalan.remove(0, n);
            p.satirSonu = kalan.isEmpty() ? k.satirSonu : true;
            cikti.push_back(std::move(p));
        }
    }

    std::vector<Satir> satirlar(double genislik) const
    {
        std::vector<Parca> kelimeler;
        for (const auto& k : kelimeler_) {
            if (std::isfinite(genislik) && k.dolulukGenisligi > genislik && genislik > 0)
                kelimeyiBol(k, genislik, kelimeler);
            else
                kelimeler.push_back(k);
        }
        std::vector<Satir> sonuc(1);
        for (const auto& k : kelimeler) {
            Satir& s = sonuc.back();
            const double doluluk = s.parcalar.empty() ? 0 : s.genislik;
            if (!s.parcalar.empty() && doluluk + k.dolulukGenisligi > genislik) {
                if (int(sonuc.size()) == ayar_.satirSiniri)
                    break; // what does not fit in the last line allowed is clipped away
                sonuc.emplace_back();
            }
            Satir& hedef = sonuc.back();
            hedef.parcalar.push_back(k);
            hedef.genislik = 0;
            for (std::size_t i = 0; i < hedef.parcalar.size(); ++i)
                hedef.genislik += i + 1 == hedef.parcalar.size() ? hedef.parcalar[i].dolulukGenisligi
                                                                 : hedef.parcalar[i].genislik;
            if (k.satirSonu) {
                if (int(sonuc.size()) == ayar_.satirSiniri)
                    break;
                sonuc.emplace_back();
            }
        }
        if (sonuc.size() > 1 && sonuc.back().parcalar.empty())
            sonuc.pop_back();
        return sonuc;
    }

    void satirCiz(QPainter& boyaci, const Satir& s, const QRectF& alan, double ust, double olcek) const
    {
        double yukselis = 0;
        for (const auto& p : s.parcalar)
            yukselis = std::max(yukselis, parcalar_[p.stil].stil.yukselis());
        const double w = s.genislik * olcek;
        double x = alan.left();
        // A shrunk line cut off at its smallest size keeps its beginning, whatever its alignment.
        const bool kesik = ayar_.kip == MetinKipi::sigdir && w > alan.width();
        if (!kesik && (ayar_.hiza & Qt::AlignHCenter))
            x += (alan.width() - w) / 2;
        else if (!kesik && (ayar_.hiza & Qt::AlignRight))
            x += alan.width() - w;
        const double taban = ust + yukselis * olcek;
        for (const auto& p : s.parcalar) {
            const MetinStili& st = parcalar_[p.stil].stil;
            const double punto = st.punto * olcek;
            if (punto > 0 && !p.metin.trimmed().isEmpty()) {
                const OlcekliYaziTipi yazi = st.katalog.varsayilanAile().olcekliYaziTipi(st.tip, punto);
                boyaci.save();
                boyaci.setPen(st.renk);
                boyaci.setFont(yazi.yazi);
                boyaci.translate(x, taban);
                boyaci.scale(yazi.olcek, yazi.olcek);
                if (st.harfAraligi == 0)
                    boyaci.drawText(QPointF(0, 0), p.metin);
                else
                    aralikliCiz(boyaci, p.metin, st, yazi, olcek);
                boyaci.restore();
            }
            x += p.genislik * olcek;
        }
    }

    // A letter-spaced text. Qt's PDF writer sets every glyph at its own place, so spaced letters
    // read back as one-letter words ("T E S L İ M"), whether drawn one by one or as a spaced run.
    // The letters are drawn as their outlines at the measured places (the same shapes on paper
    // and screen), and the text itself lies under them as one invisible run, widened to the same
    // width, which PDF readers find, search and copy as words. The caller restores the painter.
    static void aralikliCiz(QPainter& boyaci, const QString& metin, const MetinStili& st,
                            const OlcekliYaziTipi& yazi, double olcek)
    {
        QPainterPath harfler;
        double konum = 0;
        for (qsizetype i = 0; i < metin.size();) {
            const qsizetype n = metin.at(i).isHighSurrogate() && i + 1 < metin.size() ? 2 : 1;
            const QString harf = metin.mid(i, n);
            harfler.addText(QPointF(konum, 0), yazi.yazi, harf);
            konum += st.genislik(harf, olcek) / yazi.olcek;
            i += n;
        }
        boyaci.setRenderHint(QPainter::Antialiasing);
        boyaci.fillPath(harfler, st.renk);
        const double dogal = (st.genislik(metin, olcek) - st.harfAraligi * metin.size() * olcek) / yazi.olcek;
        // Widened by the painter, not by the font: a font stretch would pick the face anew.
        if (dogal > 0)
            boyaci.scale(konum / dogal, 1);
        boyaci.setPen(Qt::transparent);
        boyaci.drawText(QPointF(0, 0), metin);
    }

    std::vector<MetinParcasi> parcalar_;
    MetinAyari ayar_;
    std::vector<Parca> kelimeler_;
};

} // namespace

double MetinStili::genislik(const QString& metin, double olcek) const
{
    if (metin.isEmpty())
        return 0;
    return (olcumYaziTipi(*this).birimGenislik(metin) * punto + harfAraligi * metin.size()) * olcek;
}

double MetinStili::yukselis() const
{
    return yuzOrani(*this, true) * punto;
}
double MetinStili::inis() const
{
    return yuzOrani(*this, false) * punto;
}

OgeP metin(const QString& yazi, const MetinStili& stil, MetinAyari ayar)
{
    return zenginMetin({MetinParcasi{yazi, stil}}, ayar);
}

OgeP zenginMetin(std::vector<MetinParcasi> parcalar, MetinAyari ayar)
{
    return std::make_shared<Metin>(std::move(parcalar), ayar);
}

} // namespace nuvelo
