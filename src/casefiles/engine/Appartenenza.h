#pragma once
#include <QString>

namespace db {
class Database;
}

// What a row being added belongs to: a case file, within it a task, within that a job. A
// workstation adds under what it showed some time ago; meanwhile another may have deleted it,
// and case, task and job numbers are given again once the highest is deleted, so that a row
// added under one that is gone would end up in the next case file, task or job given its
// number.

// Raises db::DbError 3167 (deleted by another workstation) when the case file `cliente`,
// `npra` is no longer stored, or the task `ntask` of it, or the job `njob` of that task (a task
// or job "0000" or empty is none: the row belongs to the case file, or to the task, itself).
// Asked inside the write transaction of the addition, before anything is written, so that the
// answer holds until the commit. Throws db::DbError.
void VerificaAppartenenza(db::Database& archivio, const QString& cliente, const QString& npra,
                          const QString& ntask = {}, const QString& njob = {});
