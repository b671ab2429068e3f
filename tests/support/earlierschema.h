#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace testing {

// Indexes that earlier builds defined otherwise than the scripts do now, each with no upgrade
// step (a file of such a build is stamped as a new one): the statements that give a file made
// by this build the earlier definitions, in the text those builds wrote.
struct EarlierIndexes {
    const char* what;
    QStringList statements;
};
const QVector<EarlierIndexes>& earlierIndexDefinitions();

}  // namespace testing
