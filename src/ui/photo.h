#pragma once
#include <QByteArray>
#include <QImage>
#include <QLabel>

// Photos travel between the database and the screens as the bytes of their JPEG file, in
// memory; a picture comes back exactly as it was stored.
namespace ui {

// The picture held in the bytes; throws std::runtime_error when they are no readable picture.
QImage decodePhoto(const QByteArray& bytes);
// The bytes of a picture file, checked to be a readable picture; throws std::runtime_error.
QByteArray readPhotoFile(const QString& path);

// A picture holder: keeps the bytes it was given and shows them scaled into its area with
// their proportions kept. Double-clicking it emits doubleClicked.
class PhotoBox : public QLabel {
    Q_OBJECT
public:
    explicit PhotoBox(const QString& name, QWidget* parent = nullptr);

    void setPhoto(const QByteArray& bytes);  // throws std::runtime_error for bytes that are no picture
    void clearPhoto();
    // Holds the bytes and shows itself; with no bytes it clears and hides itself (a card whose
    // holder is visible exactly when there is a photo).
    void showPhoto(const QByteArray& bytes);
    bool hasPhoto() const { return !bytes_.isEmpty(); }
    const QByteArray& photo() const { return bytes_; }
    const QImage& image() const { return image_; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void rescale();
    QByteArray bytes_;
    QImage image_;
};

}  // namespace ui
