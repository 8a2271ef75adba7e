#pragma once

#include <QString>
#include <functional>

// A path that does not fit is shortened by replacing middle folders with "...", the first two and
// the last two elements always kept ("/home/ann/.../lists/friends.vrn"). When even that does not
// fit, the shortest form is returned.
QString shortenPath(const QString &path, const std::function<bool(const QString &)> &fits);
