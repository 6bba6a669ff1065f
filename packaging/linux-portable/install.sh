#!/bin/sh
# Installs Велтаро from this folder, for all users when run as root (the program in /opt/veltaro,
# the menu entry in /usr/local/share/applications, the command in /usr/local/bin), otherwise, or
# with --user, for this user alone (~/.local/share/veltaro, ~/.local/share/applications,
# ~/.local/bin). The program's folder keeps a list of every file, link and folder it added, and
#   install.sh --remove   (which uninstall.sh runs)
# removes exactly those, each only while it is still what was installed (a file by its checksum):
# anything else found there stays, and is named. It replaces nothing it did not make and writes
# through no link it did not make: before copying anything it checks every path, and stops
# naming the one in the way. Installing again replaces its own earlier installation; an install
# that fails half way takes back what it added.
set -eu
# The program is for every user of the computer, whatever mask the installing one has.
umask 022
here=$(cd "$(dirname "$0")" && pwd -P)
remove=no
user=no
for option in "$@"; do
  case $option in
    --remove) remove=yes ;;
    --user) user=yes ;;
    *)
      echo "Неизвестный параметр: $option. Можно: --user (только для себя), --remove (удалить)." >&2
      exit 2
      ;;
  esac
done
nl='
'
if [ "$(id -u)" -eq 0 ] && [ $user = no ]; then
  folder=/opt/veltaro
  apps=/usr/local/share/applications
  bin=/usr/local/bin
  whom="для всех пользователей"
else
  if [ -z "${HOME:-}" ]; then
    echo "Не задана домашняя папка (переменная HOME), поэтому неизвестно, куда устанавливать." >&2
    exit 1
  fi
  # A relative XDG_DATA_HOME names no folder: the desktops ignore it too.
  case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME ;;
    *) data=$HOME/.local/share ;;
  esac
  while [ "$data" != "${data%/}" ]; do data=${data%/}; done
  folder=$data/veltaro
  apps=$data/applications
  bin=$HOME/.local/bin
  whom="для пользователя $(id -un 2>/dev/null || id -u)"
fi
list=$folder/installed-files
entry=$apps/ru.veltaro.veltaro.desktop
command=$bin/veltaro
# The list's first line; each line after it is "d <folder>", "f <cksum of the file> <file>" or
# "l <link to the launcher>".
header="# Установка Велтаро добавила это (d — папка, f — файл и его cksum, l — ссылка); удаляет uninstall.sh"

# A line of the list: its path in "path".
path_of() {
  path=${1#? }
  case $1 in f\ *) path=${path#* } && path=${path#* } ;; esac
}
# Whether what a line of the list names is still there as it was installed.
still_ours() {
  path_of "$1"
  case $1 in
    d\ *) [ -d "$path" ] && [ ! -L "$path" ] ;;
    l\ *) [ -L "$path" ] && [ "$(readlink "$path")" = "$folder/veltaro" ] ;;
    f\ *)
      sum=${1#f }
      sum=${sum%% /*}
      [ -f "$path" ] && [ ! -L "$path" ] && [ "$(cksum <"$path" 2>/dev/null)" = "$sum" ]
      ;;
    *) false ;;
  esac
}

# The earlier installation's list: what of it is still as installed ("ours", one path a line)
# and what has been changed since.
installed=no
earlier=""
ours=$nl
changed=$nl
if [ -f "$list" ] && [ ! -L "$list" ]; then
  if [ "$(head -n 1 "$list")" = "$header" ]; then
    installed=yes
    earlier=$(sed 1d "$list")
    ours="$ours$list$nl"
    while IFS= read -r line; do
      [ -n "$line" ] || continue
      if still_ours "$line"; then
        ours="$ours$path$nl"
      elif [ -e "$path" ] || [ -L "$path" ]; then
        changed="$changed$path$nl"
      fi
    done <<EOF
$earlier
EOF
  else
    installed=older
  fi
fi

# Removes what a list names, each only if it is still as installed: files and links first, then
# the folders, deepest first, each only if nothing else is in it. What stays is said in "left"; a
# folder that stays only because a folder inside it stays is not said again.
left=""
kept=$nl
holds_only_kept() {
  for inside in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    [ -e "$inside" ] || [ -L "$inside" ] || continue
    case $kept in *"$nl$inside$nl"*) ;; *) return 1 ;; esac
  done
}
remove_listed() {
  while IFS= read -r line; do
    case $line in f\ * | l\ *) ;; *) continue ;; esac
    if still_ours "$line"; then
      rm -f "$path" 2>/dev/null || left="$left$nl  $path — не удалось удалить"
    elif [ -e "$path" ] || [ -L "$path" ]; then
      left="$left$nl  $path — его изменили после установки"
    fi
  done <<EOF
$1
EOF
  if [ -f "$list" ] && [ ! -L "$list" ]; then rm -f "$list" 2>/dev/null || true; fi
  folders=$(printf '%s\n' "$1" | sed -n 's/^d //p' | LC_ALL=C sort -r)
  while IFS= read -r path; do
    if [ -n "$path" ] && [ -d "$path" ] && [ ! -L "$path" ] && ! rmdir "$path" 2>/dev/null; then
      holds_only_kept "$path" || left="$left$nl  $path — в папке есть то, что добавила не установка"
      kept="$kept$path$nl"
    fi
  done <<EOF
$folders
EOF
}

if [ "$installed" = older ]; then
  echo "В $folder — установка прежней версии программы. Удалите её командой $folder/uninstall.sh, затем запустите install.sh снова." >&2
  exit 1
fi

if [ $remove = yes ]; then
  if [ "$installed" != yes ]; then
    echo "Программа «Велтаро» не установлена $whom: удалять нечего." >&2
    if [ "$(id -u)" -ne 0 ] && [ -f /opt/veltaro/installed-files ]; then
      echo "Она установлена для всех пользователей; чтобы удалить её, запустите uninstall.sh от имени администратора (sudo)." >&2
    fi
    exit 1
  fi
  remove_listed "$earlier"
  echo "Программа «Велтаро» удалена ($whom)."
  if [ -n "$left" ]; then
    echo "Оставлено то, что добавила не установка или что изменили после неё:$left"
  fi
  exit 0
fi

# --- checks: nothing is changed until every path is known to be free or ours -------------------
refuse() {
  printf 'Установка остановлена, ничего не изменено: %s\n' "$1" >&2
  exit 1
}
# A menu entry that can never start the program is not made: the program is asked first.
. "$here/needs.sh"
why=$(needs_why_not "$here/bin/veltaro") ||
  refuse "программа не сможет запуститься в этой системе.$nl$why"
needs_dbus_warning
if [ -d "$folder" ] && [ "$(cd "$folder" && pwd -P)" = "$here" ]; then
  refuse "программа уже установлена в $folder; чтобы установить её заново, запустите install.sh из распакованного архива."
fi
# The menu entry holds these paths on one line, and the list a path a line.
controls=$(printf '\001\002\003\004\005\006\007\010\011\013\014\015\016\017\020\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\177')
for place in "$folder" "$apps" "$bin"; do
  case $place in
    *["$controls$nl"]*)
      refuse "в пути «$place» есть перевод строки или другой управляющий символ, а пункт меню не может его записать. Задайте XDG_DATA_HOME или домашнюю папку без таких символов."
      ;;
  esac
done
if [ -n "$(cd "$here" && find . -name "*$nl*" -print)" ]; then
  refuse "в папке $here есть файл, в имени которого перевод строки."
fi

# A place the installation goes to: the nearest part of it that is there must be a folder one
# may write in (it may be reached by a link: that is how the system is arranged).
check_place() {
  part=$1
  while [ ! -e "$part" ] && [ ! -L "$part" ]; do part=$(dirname "$part"); done
  [ -d "$part" ] || refuse "«$part» — не папка, поэтому установить в $1 нельзя."
  [ -w "$part" ] || [ "$part" != "$1" ] ||
    refuse "нет прав на запись в папку «$part» (или она только для чтения)."
  [ -w "$part" ] ||
    refuse "нет прав на запись в папку «$part» (или она только для чтения), поэтому создать в ней $1 нельзя."
}
# A path the installation writes: free, or what its own earlier installation put there.
check_free() {
  if [ -e "$1" ] || [ -L "$1" ]; then
    case $ours in *"$nl$1$nl"*) return 0 ;; esac
    if [ -L "$1" ]; then
      refuse "«$1» — ссылка, которую сделала не установка, а через ссылки установка не пишет. Уберите её и запустите install.sh снова."
    fi
    case $changed in
      *"$nl$1$nl"*) refuse "«$1» изменили после прежней установки, и установка его не заменит. Уберите или переименуйте его и запустите install.sh снова." ;;
    esac
    refuse "«$1» уже есть, и его добавила не установка; установка его не заменит. Уберите или переименуйте его и запустите install.sh снова."
  fi
}
# A folder inside the program's folder: made anew, or one that is there (not a link).
check_folder() {
  if [ -L "$1" ] || { [ -e "$1" ] && [ ! -d "$1" ]; }; then
    case $ours in *"$nl$1$nl"*) return 0 ;; esac
    check_free "$1"
  fi
  [ ! -d "$1" ] || [ -w "$1" ] || refuse "нет прав на запись в папку «$1»."
}

check_folder "$folder"
check_place "$folder"
check_place "$apps"
check_place "$bin"
items=$(cd "$here" && find . ! -name . ! -path ./installed-files -print | sed 's|^\./||')
while IFS= read -r item; do
  if [ -d "$here/$item" ]; then check_folder "$folder/$item"; else check_free "$folder/$item"; fi
done <<EOF
$items
EOF
check_free "$list"
check_free "$entry"
check_free "$command"

# --- changes: each is listed as soon as it is made, and a failure takes them all back ---------
state=changing
replaced=no
listing=no
pending=""
undo() {
  [ "$state" = changing ] || return 0
  state=undoing
  if [ $listing = yes ]; then remove_listed "$(sed 1d "$list")"; else remove_listed "$pending"; fi
  echo "Всё, что установка успела добавить, удалено." >&2
  [ $replaced = no ] || echo "Прежняя установка была удалена до этого; запустите install.sh снова, когда причина будет устранена." >&2
  [ -z "$left" ] || echo "Осталось:$left" >&2
  exit 1
}
trap undo EXIT
trap 'exit 1' HUP INT TERM
failed() {  # what failed, the system's words
  printf 'Установка не удалась: %s.\n' "$1" >&2
  [ -z "$2" ] || printf 'Сообщение системы: %s\n' "$2" >&2
  exit 1
}
# Puts a line into the list; what it names goes again if the list cannot take it.
note() {
  if [ $listing = no ]; then
    pending="$pending$1$nl"
    return 0
  fi
  err=$(printf '%s\n' "$1" 2>&1 >>"$list") && return 0
  rm -f "$2" 2>/dev/null || rmdir "$2" 2>/dev/null || true
  failed "не удалось дополнить список установленного $list" "$err"
}
# Folders are made one level at a time so that the list names each one made.
make_folder() {
  [ ! -d "$1" ] || return 0
  make_folder "$(dirname "$1")"
  err=$(mkdir "$1" 2>&1) || failed "не удалось создать папку $1" "$err"
  note "d $1" "$1"
}
copy_file() {  # from, to
  if ! err=$(cp "$1" "$2" 2>&1); then
    rm -f "$2" 2>/dev/null || true
    failed "не удалось скопировать $1 в $2" "$err"
  fi
  # Whatever modes the copy it came from kept (a stick, an archive that drops them).
  case $2 in
    "$folder/veltaro" | "$folder/bin/veltaro" | "$folder/install.sh" | "$folder/uninstall.sh") mode=755 ;;
    *) mode=644 ;;
  esac
  err=$(chmod "$mode" "$2" 2>&1) || {
    rm -f "$2" 2>/dev/null || true
    failed "не удалось задать права файла $2" "$err"
  }
  sum=$(cksum <"$2") || failed "не удалось прочитать $2" ""
  note "f $sum $2" "$2"
}

# A folder the earlier installation made and could not remove (something else is in it) stays
# listed as made.
if [ $installed = yes ]; then
  remove_listed "$earlier"
  left=""
  replaced=yes
  while IFS= read -r line; do
    case $line in d\ *) ! still_ours "$line" || note "$line" "" ;; esac
  done <<EOF
$earlier
EOF
fi
make_folder "$folder"
err=$( (set -C && printf '%s\n' "$header" >"$list") 2>&1) ||
  failed "не удалось записать список установленного $list" "$err"
listing=yes
err=$(printf '%s' "$pending" 2>&1 >>"$list") || failed "не удалось дополнить список установленного $list" "$err"
while IFS= read -r item; do
  if [ -d "$here/$item" ]; then make_folder "$folder/$item"; else copy_file "$here/$item" "$folder/$item"; fi
done <<EOF
$items
EOF

# The menu entry starts the program itself where it now is, and shows its icon from there: what
# the launcher checks on every start (the C library, the libraries, the execute bit) was checked
# above, and a shell started first with its checks slows every start (by a tenth before it read
# the C library's version from its file names, by a few per cent since). Should a library be
# removed later, the program started so ends with the loader's words and no window; the entry's
# action and the command start it through the launcher, which says in a window what is missing.
# Exec holds the path as one quoted argument (", `, $ and \ escaped, % doubled), and like every
# value of the entry with its backslashes doubled.
exec_value() {
  printf '%s\n' "$1" | LC_ALL=C sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/^/"/' -e 's/$/"/' -e 's/\\/\\\\/g'
}
program_value=$(exec_value "$folder/bin/veltaro")
launcher_value=$(exec_value "$folder/veltaro")
icon_value=$(printf '%s\n' "$folder/veltaro.png" | LC_ALL=C sed 's/\\/\\\\/g')
make_folder "$apps"
err=$( (
  set -C
  {
    while IFS= read -r line || [ -n "$line" ]; do
      case $line in
        Exec=*) printf 'Exec=%s\nActions=check;\n' "$program_value" ;;
        Icon=*) printf 'Icon=%s\n' "$icon_value" ;;
        *) printf '%s\n' "$line" ;;
      esac
    done <"$here/ru.veltaro.veltaro.desktop"
    printf '\n[Desktop Action check]\nName=Запустить с проверкой системы\nExec=%s\n' "$launcher_value"
  } >"$entry"
) 2>&1) || {
  rm -f "$entry" 2>/dev/null || true
  failed "не удалось записать пункт меню $entry" "$err"
}
sum=$(cksum <"$entry") || failed "не удалось прочитать $entry" ""
note "f $sum $entry" "$entry"

make_folder "$bin"
err=$(ln -s "$folder/veltaro" "$command" 2>&1) || failed "не удалось сделать команду $command" "$err"
note "l $command" "$command"
state=finished

[ $replaced = no ] || echo "Прежняя установка заменена."
echo "Программа «Велтаро» установлена $whom. Запускайте её из списка приложений (пункт «Лабораторный практикум. 7 класс»; в GNOME — поиск по слову «физика», в меню Xfce, MATE, KDE — раздел «Образование») или командой $command."
echo "Если программа перестанет запускаться из меню (например, после удаления пакетов с библиотеками, которые ей нужны), запустите её командой $command или пунктом «Запустить с проверкой системы» в контекстном меню её значка: тогда она скажет, чего не хватает."
