#pragma once

#include <QFont>

#include <functional>

// The font made smaller by `step` points at a time until `fits` holds for it, or until
// `smallest` is reached: the designs' boxes are sized for a narrower font than most
// screens have.
QFont fittingFont(QFont font, qreal smallest, qreal step,
                  const std::function<bool(const QFont&)>& fits);
