#pragma once

#include <QIcon>
#include <QString>

// The main window's pictures: the list's row images and the toolbar and menu pictures, drawn from
// their SVG in the resources at the sizes the widgets ask for.
namespace MainPictures {
// Row images, in the order of the list's image indices.
enum RowImage { User = 0, Cake = 1, Reminder = 2 };

// "USER", "CAKE", "REMINDER", "NEW", "OPEN", "SAVE", "PRINT", "QUERY", "REMOVE", "PROPERTIES",
// "ADD", "VIEWS", or the update dialog's "GLOBE" and "WEBDOWN"; an empty icon for any other name.
QIcon picture(const QString &name);
// A row's image: the cake on the birthday, else the reminder mark, else the plain person.
inline RowImage rowImageOf(bool birthdayToday, bool marked)
{
    return birthdayToday ? Cake : (marked ? Reminder : User);
}
// The three row images, indexed by RowImage.
QList<QIcon> rowImages();
} // namespace MainPictures
