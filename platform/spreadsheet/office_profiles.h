#pragma once
// The user profile folders of the offices that the spreadsheet server starts: a fresh folder for
// each office, in the temporary folder, named after the program that made it
// ("orvanel-calc-<pid>-XXXXXX"). A folder goes once its office has ended: at once when the
// server ends the office, when it is reaped for an office left to the user that ends while the
// program runs, and at a later start of the program for an office that outlived its program.
//
// Only such folders, of this user, are ever removed, and only while no process runs on them:
// never the user's own LibreOffice profile, never the folder of another program's office.

#include <QString>

namespace calc {

// The QTemporaryDir template of a new office's profile folder.
QString NewProfileFolderTemplate();

// Removes folder unless a process still runs on it.
void RemoveProfileFolderIfUnused(const QString& folder);

// Removes the profile folders left in the temporary folder by programs that have ended, whose
// offices have ended too.
void RemoveLeftProfileFolders();

}  // namespace calc
