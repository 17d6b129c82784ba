/*
 * Maps common errno values to short Russian phrases used inside messages; any other code gets the
 * system's strerror text.
 */
#include "platform/os/errors.h"

#include <cerrno>
#include <cstring>

namespace os {

std::string describeErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "нет такого файла или папки";
    case EACCES:
    // Both codes give the same phrase, so the user sees no difference between them.
    case EPERM:
        return "нет доступа";
    case EISDIR:
        return "это папка, а не файл";
    case ENOTDIR:
        return "часть пути не является папкой";
    case ENOSPC:
        return "нет места на диске";
    case EROFS:
        return "диск доступен только для чтения";
    case EEXIST:
        return "файл уже существует";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    case ELOOP:
        return "ссылки ведут по кругу";
    default:
        return std::strerror(errorNumber);
    }
}

}  // namespace os
