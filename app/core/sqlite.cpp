#include "core/sqlite.h"
#include "platform/ozel_klasor.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>

#include <limits>
#include <mutex>
#include <vector>

namespace nuvelo::sqlite {

// Idle compiled statements of one connection by their SQL text.
struct DeyimHavuzu
{
    // Bounds for SQL built from a varying number of words or columns: the cache never grows
    // without end, and nested use of one text keeps only a couple of spares.
    static constexpr qsizetype enFazlaMetin = 256;
    static constexpr std::size_t metinBasinaYedek = 2;

    // Connections are opened serialised (SQLITE_OPEN_FULLMUTEX), so the cache must be as safe.
    std::mutex kilit;
    QHash<QByteArray, std::vector<sqlite3_stmt*>> bostakiler;

    sqlite3_stmt* al(const QByteArray& sql)
    {
        const std::lock_guard<std::mutex> tut(kilit);
        auto bulunan = bostakiler.find(sql);
        if (bulunan == bostakiler.end() || bulunan->empty())
            return nullptr;
        sqlite3_stmt* d = bulunan->back();
        bulunan->pop_back();
        return d;
    }

    void geriVer(sqlite3_stmt* d)
    {
        // sqlite3_reset ends the statement's read; the bindings go so no value lingers in memory.
        sqlite3_reset(d);
        sqlite3_clear_bindings(d);
        const QByteArray sql(sqlite3_sql(d));
        const std::lock_guard<std::mutex> tut(kilit);
        std::vector<sqlite3_stmt*>& yer = bostakiler[sql];
        if (yer.size() >= metinBasinaYedek || (yer.empty() && bostakiler.size() > enFazlaMetin)) {
            if (yer.empty())
                bostakiler.remove(sql);
            sqlite3_finalize(d);
            return;
        }
        yer.push_back(d);
    }

    void hepsiniBitir()
    {
        const std::lock_guard<std::mutex> tut(kilit);
        for (const std::vector<sqlite3_stmt*>& liste : std::as_const(bostakiler))
            for (sqlite3_stmt* d : liste)
                sqlite3_finalize(d);
        bostakiler.clear();
    }

    ~DeyimHavuzu() { hepsiniBitir(); }
};

namespace {
std::string hataMetni(sqlite3* db, int kod, const char* baglam)
{
    std::string m = baglam;
    m += ": ";
    m += db ? sqlite3_errmsg(db) : sqlite3_errstr(kod);
    return m;
}
} // namespace

Baglanti::Baglanti(const QString& yol, Kip kip, int kilitBeklemesiMs) : yol_(yol)
{
    int bayraklar = SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_EXRESCODE;
    switch (kip) {
    case Kip::OkuYazOlustur:
        bayraklar |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // SQLite makes a new file open to everyone the umask lets in, and its journals take the
        // file's mode: a new book is made empty and the user's alone first, which SQLite takes
        // as a new database.
        if (!yol.isEmpty() && yol != QLatin1String(":memory:") && !yol.startsWith(QLatin1String("file:")) &&
            !QFileInfo::exists(yol))
            ozelDosyaOlustur(yol);
        break;
    case Kip::OkuYaz:
        bayraklar |= SQLITE_OPEN_READWRITE;
        break;
    case Kip::SaltOku:
        bayraklar |= SQLITE_OPEN_READONLY;
        break;
    }
    const QByteArray yolUtf8 = yol.toUtf8();
    sqlite3* db = nullptr;
    const int kod = sqlite3_open_v2(yolUtf8.constData(), &db, bayraklar, nullptr);
    if (kod != SQLITE_OK) {
        const std::string mesaj = hataMetni(db, kod, "sqlite3_open_v2");
        sqlite3_close_v2(db);
        throw SqliteHatasi(kod, mesaj);
    }
    db_ = db;
    havuz_ = std::make_shared<DeyimHavuzu>();
    sqlite3_extended_result_codes(db_, 1);
    // A locked file waits a little instead of failing at once (another process of ours, a backup copy).
    sqlite3_busy_timeout(db_, kilitBeklemesiMs);
    try {
        calistir("PRAGMA foreign_keys = ON");
        // Up to 16 MB of pages (taken only as they are read): a contact search at a quarter of a
        // million contacts touches a few thousand rows, which then stay at hand for the next key.
        calistir("PRAGMA cache_size = -16384");
    } catch (...) {
        kapat(); // a throwing constructor runs no destructor
        throw;
    }
}

Baglanti::~Baglanti()
{
    kapat();
}

Baglanti::Baglanti(Baglanti&& diger) noexcept
    : db_(diger.db_), yol_(std::move(diger.yol_)), havuz_(std::move(diger.havuz_))
{
    diger.db_ = nullptr;
}

Baglanti& Baglanti::operator=(Baglanti&& diger) noexcept
{
    if (this != &diger) {
        kapat();
        db_ = diger.db_;
        yol_ = std::move(diger.yol_);
        havuz_ = std::move(diger.havuz_);
        diger.db_ = nullptr;
    }
    return *this;
}

void Baglanti::kapatVeDenetle()
{
    if (!db_)
        return;
    // The kept statements go first; a statement still held by a Deyim makes the close fail as before.
    if (havuz_)
        havuz_->hepsiniBitir();
    const int kod = sqlite3_close(db_);
    if (kod != SQLITE_OK)
        hataFirlat(kod, "sqlite3_close");
    havuz_.reset();
    db_ = nullptr;
}

void Baglanti::kapat()
{
    if (db_) {
        havuzuBosalt();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Baglanti::havuzuBosalt()
{
    // Statements still held by a Deyim find the cache gone and finalise themselves.
    if (havuz_)
        havuz_->hepsiniBitir();
    havuz_.reset();
}

void Baglanti::hataFirlat(int kod, const char* baglam) const
{
    throw SqliteHatasi(kod, hataMetni(db_, kod, baglam));
}

void Baglanti::acikOlmali() const
{
    if (!db_)
        throw SqliteHatasi(SQLITE_MISUSE, "veritabanı bağlantısı kapalı");
}

void Baglanti::calistir(const char* sql)
{
    acikOlmali();
    char* hata = nullptr;
    const int kod = sqlite3_exec(db_, sql, nullptr, nullptr, &hata);
    if (kod != SQLITE_OK) {
        std::string mesaj = std::string("sqlite3_exec: ") + (hata ? hata : sqlite3_errstr(kod));
        sqlite3_free(hata);
        throw SqliteHatasi(sqlite3_extended_errcode(db_), mesaj);
    }
}

Deyim Baglanti::hazirla(const char* sql)
{
    acikOlmali();
    const QByteArray metin(sql);
    if (sqlite3_stmt* hazir = havuz_->al(metin))
        return Deyim(this, hazir, havuz_);
    sqlite3_stmt* deyim = nullptr;
    const char* kalan = nullptr;
    const int kod = sqlite3_prepare_v3(db_, metin.constData(), int(metin.size()) + 1,
                                       SQLITE_PREPARE_PERSISTENT, &deyim, &kalan);
    if (kod != SQLITE_OK)
        hataFirlat(kod, "sqlite3_prepare_v3");
    // Only a statement compiled from the whole text may be found again by that text.
    const bool tamami = kalan && *kalan == '\0';
    return Deyim(this, deyim,
                 tamami && deyim ? std::weak_ptr<DeyimHavuzu>(havuz_) : std::weak_ptr<DeyimHavuzu>());
}

Deyim Baglanti::hazirla(const QString& sql)
{
    return hazirla(sql.toUtf8().constData());
}

qint64 Baglanti::sonEklenenId() const
{
    return sqlite3_last_insert_rowid(db_);
}
int Baglanti::degisenSatirSayisi() const
{
    return sqlite3_changes(db_);
}

int Baglanti::kullaniciSurumu()
{
    Deyim d = hazirla("PRAGMA user_version");
    return d.adim() ? static_cast<int>(d.tamsayi(0)) : 0;
}

void Baglanti::kullaniciSurumuYaz(int surum)
{
    // PRAGMA takes no bound parameters; the value is an integer we format ourselves.
    const std::string sql = "PRAGMA user_version = " + std::to_string(surum);
    calistir(sql.c_str());
}

void Baglanti::kilitBeklemesiAyarla(int milisaniye)
{
    sqlite3_busy_timeout(db_, milisaniye);
}

bool Baglanti::islemdeMi() const
{
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

QList<Satir> Baglanti::sorgula(const QString& sql, const QVariantList& argumanlar)
{
    Deyim d = hazirla(sql);
    d.baglaHepsi(argumanlar);
    return d.tumSatirlar();
}

QList<Satir> Baglanti::sorgula(const QString& tablo, const QStringList& sutunlar, const QString& kosul,
                               const QVariantList& argumanlar, const QString& siralama,
                               std::optional<qint64> sinir, std::optional<qint64> atla)
{
    QString sql = QStringLiteral("SELECT ");
    if (sutunlar.isEmpty()) {
        sql += QLatin1Char('*');
    } else {
        QStringList adlar;
        for (const QString& s : sutunlar)
            adlar << tanimlayici(s);
        sql += adlar.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" FROM ") + tanimlayici(tablo);
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    if (!siralama.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + siralama;
    QVariantList hepsi = argumanlar;
    if (sinir || atla) {
        sql += QStringLiteral(" LIMIT ?");
        hepsi << QVariant::fromValue<qint64>(sinir.value_or(-1));
    }
    if (atla) {
        sql += QStringLiteral(" OFFSET ?");
        hepsi << QVariant::fromValue<qint64>(*atla);
    }
    return sorgula(sql, hepsi);
}

int Baglanti::calistir(const QString& sql, const QVariantList& argumanlar)
{
    Deyim d = hazirla(sql);
    d.baglaHepsi(argumanlar);
    d.calistir();
    return degisenSatirSayisi();
}

qint64 Baglanti::ekle(const QString& tablo, const Satir& satir, bool degistir)
{
    QStringList adlar;
    QStringList yerler;
    for (const QString& s : satir.sutunlar()) {
        adlar << tanimlayici(s);
        yerler << QStringLiteral("?");
    }
    QString sql = degistir ? QStringLiteral("INSERT OR REPLACE INTO ") : QStringLiteral("INSERT INTO ");
    sql += tanimlayici(tablo);
    if (adlar.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + adlar.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               yerler.join(QStringLiteral(", ")) + QLatin1Char(')');
    calistir(sql, satir.degerler());
    return sonEklenenId();
}

int Baglanti::guncelle(const QString& tablo, const Satir& degerler, const QString& kosul,
                       const QVariantList& argumanlar)
{
    if (degerler.boyut() == 0)
        throw SqliteHatasi(SQLITE_MISUSE, "UPDATE: değiştirilecek sütun yok");
    QStringList atamalar;
    for (const QString& s : degerler.sutunlar())
        atamalar << tanimlayici(s) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("UPDATE ") + tanimlayici(tablo) + QStringLiteral(" SET ") +
                  atamalar.join(QStringLiteral(", "));
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    return calistir(sql, degerler.degerler() + argumanlar);
}

int Baglanti::sil(const QString& tablo, const QString& kosul, const QVariantList& argumanlar)
{
    QString sql = QStringLiteral("DELETE FROM ") + tanimlayici(tablo);
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    return calistir(sql, argumanlar);
}

QString tanimlayici(const QString& ad)
{
    // A plain loop, not a regular expression: this runs for every column of every insert.
    bool duz = !ad.isEmpty() && !ad.front().isDigit();
    for (const QChar c : ad) {
        const char16_t u = c.unicode();
        duz = duz && ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_');
    }
    if (!duz)
        throw SqliteHatasi(SQLITE_MISUSE, "geçersiz tablo ya da sütun adı: " + ad.toStdString());
    return QLatin1Char('"') + ad + QLatin1Char('"');
}

Satir::Satir(std::initializer_list<std::pair<QString, QVariant>> degerler)
{
    for (const auto& [sutun, deger] : degerler)
        ekle(sutun, deger);
}

qsizetype Satir::sira(const QString& sutun) const
{
    return sutunlar_.indexOf(sutun);
}

void Satir::ekle(const QString& sutun, const QVariant& deger)
{
    const qsizetype i = sira(sutun);
    if (i >= 0) {
        degerler_[i] = deger;
    } else {
        sutunlar_ << sutun;
        degerler_ << deger;
    }
}

QVariant Satir::deger(const QString& sutun) const
{
    const qsizetype i = sira(sutun);
    return i >= 0 ? degerler_.at(i) : QVariant();
}

Deyim::Deyim(Deyim&& diger) noexcept
    : baglanti_(diger.baglanti_), deyim_(diger.deyim_), havuz_(std::move(diger.havuz_))
{
    diger.deyim_ = nullptr;
}

Deyim& Deyim::operator=(Deyim&& diger) noexcept
{
    if (this != &diger) {
        birak();
        baglanti_ = diger.baglanti_;
        deyim_ = diger.deyim_;
        havuz_ = std::move(diger.havuz_);
        diger.deyim_ = nullptr;
    }
    return *this;
}

Deyim::~Deyim()
{
    birak();
}

void Deyim::birak()
{
    if (!deyim_)
        return;
    if (const std::shared_ptr<DeyimHavuzu> havuz = havuz_.lock())
        havuz->geriVer(deyim_);
    else
        sqlite3_finalize(deyim_);
    deyim_ = nullptr;
}

void Deyim::baglamaDenetle(int kod)
{
    if (kod != SQLITE_OK)
        baglanti_->hataFirlat(kod, "sqlite3_bind");
}

Deyim& Deyim::bagla(int sira, const QString& deger)
{
    if (deger.isNull())
        return baglaNull(sira);
    const QByteArray u = deger.toUtf8();
    boyutDenetle(u.size());
    baglamaDenetle(
        sqlite3_bind_text(deyim_, sira, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT));
    return *this;
}

void Deyim::boyutDenetle(qsizetype bayt)
{
    // sqlite3_bind_* take an int length; a longer value would be cut short without a word.
    if (bayt > std::numeric_limits<int>::max())
        throw SqliteHatasi(SQLITE_TOOBIG, "değer SQLite için çok büyük");
}

Deyim& Deyim::bagla(int sira, qint64 deger)
{
    baglamaDenetle(sqlite3_bind_int64(deyim_, sira, deger));
    return *this;
}

Deyim& Deyim::bagla(int sira, double deger)
{
    baglamaDenetle(sqlite3_bind_double(deyim_, sira, deger));
    return *this;
}

Deyim& Deyim::bagla(int sira, const QByteArray& deger)
{
    boyutDenetle(deger.size());
    baglamaDenetle(
        sqlite3_bind_blob(deyim_, sira, deger.constData(), static_cast<int>(deger.size()), SQLITE_TRANSIENT));
    return *this;
}

Deyim& Deyim::bagla(int sira, std::optional<double> deger)
{
    return deger ? bagla(sira, *deger) : baglaNull(sira);
}

Deyim& Deyim::bagla(int sira, std::optional<qint64> deger)
{
    return deger ? bagla(sira, *deger) : baglaNull(sira);
}

Deyim& Deyim::baglaNull(int sira)
{
    baglamaDenetle(sqlite3_bind_null(deyim_, sira));
    return *this;
}

Deyim& Deyim::bagla(const char* ad, const QString& deger)
{
    const int sira = sqlite3_bind_parameter_index(deyim_, ad);
    if (sira == 0)
        throw SqliteHatasi(SQLITE_RANGE, std::string("bilinmeyen parametre: ") + ad);
    return bagla(sira, deger);
}

Deyim& Deyim::bagla(int sira, const QVariant& deger)
{
    if (deger.isNull())
        return baglaNull(sira);
    switch (deger.typeId()) {
    case QMetaType::QString: {
        // A null QString inside a QVariant is still text: NULL is spelled as an empty QVariant.
        const QString metin = deger.toString();
        return bagla(sira, metin.isNull() ? QString(QLatin1String("")) : metin);
    }
    case QMetaType::Bool:
        return bagla(sira, static_cast<qint64>(deger.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return bagla(sira, deger.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = deger.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            throw SqliteHatasi(SQLITE_RANGE, "tamsayı SQLite aralığının dışında");
        return bagla(sira, static_cast<qint64>(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return bagla(sira, deger.toDouble());
    case QMetaType::QByteArray:
        return bagla(sira, deger.toByteArray());
    default:
        throw SqliteHatasi(SQLITE_MISMATCH, std::string("bağlanamayan değer türü: ") + deger.typeName());
    }
}

Deyim& Deyim::baglaHepsi(const QVariantList& degerler)
{
    for (int i = 0; i < degerler.size(); ++i)
        bagla(i + 1, degerler.at(i));
    return *this;
}

bool Deyim::adim()
{
    const int kod = sqlite3_step(deyim_);
    if (kod == SQLITE_ROW)
        return true;
    if (kod == SQLITE_DONE)
        return false;
    baglanti_->hataFirlat(kod, "sqlite3_step");
}

void Deyim::calistir()
{
    while (adim()) {
    }
}

void Deyim::sifirla()
{
    sqlite3_reset(deyim_);
    sqlite3_clear_bindings(deyim_);
}

int Deyim::sutunSayisi() const
{
    return sqlite3_column_count(deyim_);
}
bool Deyim::nullMi(int sutun) const
{
    return sqlite3_column_type(deyim_, sutun) == SQLITE_NULL;
}

QString Deyim::metin(int sutun) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(deyim_, sutun));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(deyim_, sutun));
}

qint64 Deyim::tamsayi(int sutun) const
{
    return sqlite3_column_int64(deyim_, sutun);
}
double Deyim::gercek(int sutun) const
{
    return sqlite3_column_double(deyim_, sutun);
}

QByteArray Deyim::blob(int sutun) const
{
    const void* p = sqlite3_column_blob(deyim_, sutun);
    return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(deyim_, sutun)) : QByteArray();
}

QString Deyim::sutunAdi(int sutun) const
{
    return QString::fromUtf8(sqlite3_column_name(deyim_, sutun));
}

QVariant Deyim::deger(int sutun) const
{
    switch (sqlite3_column_type(deyim_, sutun)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(tamsayi(sutun));
    case SQLITE_FLOAT:
        return QVariant(gercek(sutun));
    case SQLITE_TEXT:
        return QVariant(metin(sutun));
    case SQLITE_BLOB:
        return QVariant(blob(sutun));
    default:
        return QVariant();
    }
}

Satir Deyim::satir() const
{
    Satir s;
    const int n = sutunSayisi();
    for (int i = 0; i < n; ++i)
        s.ekle(sutunAdi(i), deger(i));
    return s;
}

QList<Satir> Deyim::tumSatirlar()
{
    QList<Satir> satirlar;
    while (adim())
        satirlar << satir();
    return satirlar;
}

Islem::Islem(Baglanti& baglanti, Kilit kilit) : baglanti_(baglanti)
{
    switch (kilit) {
    case Kilit::Ertelenmis:
        baglanti_.calistir("BEGIN");
        break;
    case Kilit::Hemen:
        baglanti_.calistir("BEGIN IMMEDIATE");
        break;
    case Kilit::Ozel:
        baglanti_.calistir("BEGIN EXCLUSIVE");
        break;
    }
}

Islem::~Islem()
{
    if (!bitti_ && baglanti_.acikMi()) {
        // Rolling back cannot be reported from a destructor; a failed rollback leaves SQLite's own
        // journal to undo the transaction at the next open.
        sqlite3_exec(baglanti_.ham(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Islem::onayla()
{
    baglanti_.calistir("COMMIT");
    bitti_ = true;
}

} // namespace nuvelo::sqlite
