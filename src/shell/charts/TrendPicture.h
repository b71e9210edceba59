#pragma once

#include <QImage>
#include <QWidget>

// The trend view's picture: one bitmap shown as it is, reporting the mouse over it.
class TTrendPicture : public QWidget
{
    Q_OBJECT

public:
    explicit TTrendPicture(QWidget *parent = nullptr);

    QImage &Bitmap() { return m_bitmap; }
    const QImage &Bitmap() const { return m_bitmap; }
    void SetBitmap(const QImage &bitmap);

signals:
    void MouseMoved(QPoint pos);
    void ContextMenuAt(QPoint pos, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage m_bitmap;
};
