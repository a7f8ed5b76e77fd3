# Precompiled headers: the Qt, standard library and test framework headers that nearly every
# file of a target includes, parsed once for the target instead of once for each of its files.
# Only the targets of many files use them: for a few files, making the header costs more than
# it saves. TAVREL_PRECOMPILE=OFF builds without them, which shows a missing include.
option(TAVREL_PRECOMPILE "Precompile the common headers of the larger targets" ON)

# usage: tavrel_precompile(TARGET [WIDGETS] [TESTS])
function(tavrel_precompile target)
    if(NOT TAVREL_PRECOMPILE)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS;TESTS" "" "")
    set(headers <QByteArray> <QList> <QObject> <QString> <QStringList> <QTimer>
                <algorithm> <functional> <memory> <optional> <utility>)
    if(arg_WIDGETS)
        list(APPEND headers <QApplication> <QLabel> <QPainter> <QPushButton> <QWidget>)
    endif()
    if(arg_TESTS)
        list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
