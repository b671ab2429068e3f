/*
 * Decodes photo bytes into an image, and reads a photo file only after checking that its bytes
 * decode. PhotoBox is a label that keeps the bytes it was given beside their decoded image. It
 * redraws a scaled copy of that image on every resize. showPhoto ties the box's visibility to
 * whether it has bytes.
 */
#include "ui/photo.h"

#include <QDir>
#include <QFile>

#include "base/messages.h"

namespace ui {

QImage decodePhoto(const QByteArray& bytes)
{
    QImage image;
    // Empty bytes are refused before any load is tried, so empty and undecodable data throw the
    // same error.
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        throw std::runtime_error(QStringLiteral("图片无法读取。").toStdString());
    return image;
}

QByteArray readPhotoFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString message = QStringLiteral("无法打开文件 %1。").arg(QDir::toNativeSeparators(path));
        // The log also gets the device's error text; the thrown message names only the path, in
        // native separators.
        qWarning("%s", qUtf8Printable(QStringLiteral("%1 (%2)").arg(message, f.errorString())));
        throw std::runtime_error(message.toStdString());
    }
    const QByteArray bytes = f.readAll();
    // The decoded image is thrown away; the call is there only to throw, so bytes that are no
    // picture are never returned.
    decodePhoto(bytes);
    return bytes;
}

PhotoBox::PhotoBox(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    // A 1x1 minimum lets a layout shrink the box below its pixmap's size, so rescale can draw a
    // smaller copy.
    setMinimumSize(1, 1);
}

void PhotoBox::setPhoto(const QByteArray& bytes)
{
    // The decode runs before bytes_ is assigned, so a throw leaves the previous photo's bytes and
    // image as they were.
    image_ = decodePhoto(bytes);
    bytes_ = bytes;
    rescale();
}

void PhotoBox::clearPhoto()
{
    bytes_.clear();
    image_ = QImage();
    clear();
}

void PhotoBox::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    rescale();
}

void PhotoBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    guarded([this] { Q_EMIT doubleClicked(); });
}

void PhotoBox::rescale()
{
    if (image_.isNull())
        return;
    // Each rescale starts from the full image_, not from the pixmap last shown, so repeated
    // resizes lose no detail.
    setPixmap(QPixmap::fromImage(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PhotoBox::showPhoto(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        clearPhoto();
        hide();
        return;
    }
    setPhoto(bytes);
    show();
}

}  // namespace ui
