#pragma once
// Precompiled for every target: the Qt headers nearly every unit uses.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
