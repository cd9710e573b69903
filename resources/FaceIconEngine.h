#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>

// The smiling face of the window icons, drawn at whatever size is asked for, when it is
// first asked for: a title bar, a task bar or a 200 % screen each get crisp lines.
class FaceIconEngine final : public QIconEngine {
public:
    explicit FaceIconEngine(bool redMouth);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

    static void paintFace(QPainter& painter, const QRect& rect, bool redMouth);

private:
    bool m_redMouth;
    QHash<int, QPixmap> m_drawn; // by side
};
