// The mode pictures of the goods-intake and supplier screens (query, add, modify, delete), drawn as
// PROGRAM_FOLDER/pic/cha.jpg, jia.jpg, gai.jpg and shan.jpg. Each picture is a simple icon over the
// mode's word, sized for the screens' picture box (1695 twips = 113 pixels square). A picture file
// that already exists is never overwritten (a shop may have put its own there); only the missing ones
// are drawn.

#include "mkpics/mode_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace tarvento {
namespace {

constexpr int kSide = 113;  // the picture box is 1695 x 1695 twips, 15 twips a pixel
constexpr QRectF kIconArea(26, 8, 61, 61);

void drawMagnifier(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(28, 10, 40, 40));
    p.drawLine(QPointF(62, 44), QPointF(82, 64));
}

void drawPlus(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(kIconArea);
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    const QPointF m = kIconArea.center();
    p.drawLine(m + QPointF(-17, 0), m + QPointF(17, 0));
    p.drawLine(m + QPointF(0, -17), m + QPointF(0, 17));
}

void drawPencil(QPainter& p, const QColor& c) {
    p.save();
    p.translate(kIconArea.center());
    p.rotate(45);
    p.setPen(QPen(c.darker(140), 2));
    p.setBrush(c);
    p.drawRect(QRectF(-8, -30, 16, 42));  // body
    QPainterPath tip;
    tip.moveTo(-8, 12);
    tip.lineTo(8, 12);
    tip.lineTo(0, 28);
    tip.closeSubpath();
    p.setBrush(QColor(240, 210, 160));
    p.drawPath(tip);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(-2.5, 22, 5, 6));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(-8, -36, 16, 6));  // eraser
    p.restore();
}

void drawCross(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(kIconArea);
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    const QPointF m = kIconArea.center();
    p.drawLine(m + QPointF(-14, -14), m + QPointF(14, 14));
    p.drawLine(m + QPointF(-14, 14), m + QPointF(14, -14));
}

struct ModePicture {
    const char* file;
    QString word;
    QColor colour;
    std::function<void(QPainter&, const QColor&)> icon;
};

QImage drawPicture(const ModePicture& m) {
    QImage img(kSide, kSide, QImage::Format_RGB32);
    img.fill(QColor(0xE0, 0xE0, 0xE0));  // the screens' background, so the box blends in
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(m.colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, kSide - 4, kSide - 4), 10, 10);
    m.icon(p, m.colour);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(m.colour.darker(120));
    p.drawText(QRectF(0, 74, kSide, 32), Qt::AlignCenter, m.word);
    p.end();
    return img;
}

}  // namespace

bool drawModePictures(const QString& programFolder, QStringList* kept, QString* error) {
    const std::vector<ModePicture> pictures = {
        {"cha.jpg", QStringLiteral("查询"), QColor(30, 90, 200), drawMagnifier},
        {"jia.jpg", QStringLiteral("添加"), QColor(20, 150, 60), drawPlus},
        {"gai.jpg", QStringLiteral("修改"), QColor(220, 130, 20), drawPencil},
        {"shan.jpg", QStringLiteral("删除"), QColor(200, 30, 30), drawCross},
    };
    QString dummy;
    if (!error) error = &dummy;
    const QDir picDir(QDir(programFolder).filePath(QStringLiteral("pic")));
    if (!QDir().mkpath(picDir.path())) {
        *error = QStringLiteral("cannot create the folder ") + picDir.path();
        return false;
    }
    for (const ModePicture& m : pictures) {
        const QString path = picDir.filePath(QString::fromLatin1(m.file));
        if (QFileInfo::exists(path)) {
            if (kept) kept->append(path);
            continue;
        }
        if (!drawPicture(m).save(path, "JPG", 95)) {
            *error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    return true;
}

}  // namespace tarvento
