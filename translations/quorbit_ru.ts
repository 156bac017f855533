<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>Прошло: %1
Осталось: оценивается...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>Прошло: %1
Осталось: около %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>Преобразовано: %1, с ошибкой: %2</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>Показать quorbit</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 файл преобразован</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>%n файл преобразован</numerusform>
            <numerusform>%n файла преобразовано</numerusform>
            <numerusform>%n файлов преобразовано</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Преобразование 1 файла</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Преобразование %n файла</numerusform>
            <numerusform>Преобразование %n файлов</numerusform>
            <numerusform>Преобразование %n файлов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>Исходная</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Другой...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Моно</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Стерео</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4 (совместим с DivX/XviD)</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>Без сжатия</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>Кодек XviD MPEG-4</translation>
    </message>
    <message>
        <source>H264/AVC (Advanced Video Coding)</source>
        <translation>H264/AVC (Advanced Video Coding)</translation>
    </message>
    <message>
        <source>MPEG1</source>
        <translation>MPEG1</translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation>MPEG2</translation>
    </message>
    <message>
        <source>VCD - PAL</source>
        <translation>VCD - PAL</translation>
    </message>
    <message>
        <source>VCD - NTSC</source>
        <translation>VCD - NTSC</translation>
    </message>
    <message>
        <source>SVCD - PAL</source>
        <translation>SVCD - PAL</translation>
    </message>
    <message>
        <source>SVCD - NTSC</source>
        <translation>SVCD - NTSC</translation>
    </message>
    <message>
        <source>DVD - PAL Standard</source>
        <translation>DVD - PAL стандартный</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL широкоэкранный</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC стандартный</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC широкоэкранный</translation>
    </message>
    <message>
        <source>Windows Media Video V7</source>
        <translation>Windows Media Video V7</translation>
    </message>
    <message>
        <source>Windows Media Video V8</source>
        <translation>Windows Media Video V8</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 кбит/с</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 кадр/с</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Гц</translation>
    </message>
</context>
<context>
    <name>quorbit::JobQueue</name>
    <message>
        <source>Failed to load: %1</source>
        <translation>Не удалось загрузить: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>его имя содержит двойную кавычку или перевод строки, которые нельзя передать кодировщику; переименуйте файл, чтобы добавить его</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>Не добавлено ни одного файла FLV!</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>Папка вывода не существует!</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>Имя папки вывода нельзя использовать: оно содержит двойную кавычку или перевод строки.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Пропущен</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>Заменён</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Произошла непредвиденная ошибка.</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>в источнике нет звука, поэтому в MP3 нечего записать</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>в источнике нет ничего, что может содержать этот формат вывода</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>источник не является видео, которое может прочитать кодировщик, или он повреждён</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>источник нельзя прочитать</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>в папку вывода нельзя записать</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>исходного файла больше нет</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>папка вывода не существует</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>источник короче одной секунды</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>кодировщик не нашёл длительность</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>сбой кодировщика</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>кодировщик ничего не записал</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>фоновый процесс завершился без отчёта</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>не удалось открыть его окно сообщений</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>имя выходного файла слишком длинное для его папки</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>во время преобразования появился файл с этим именем; он оставлен как есть</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>файл с этим именем существует и может быть неполным; включите перезапись, чтобы преобразовать его снова</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>кодировщик завершён сигналом %1</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>кодировщик завершился с кодом %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>кодировщик не продвигался %1 мс</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>источник не отвечал %1 с</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>на месте выходного файла %1 находится символическая ссылка</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>на месте выходного файла %1 находится папка</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>не удаётся создать выходной файл: %1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>не удалось запустить фоновый процесс: %1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1 (кодировщик: %2)</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>не удалось создать миниатюру %1: %2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>не удалось передать задание фоновому процессу: %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>кодировщик не продвигался 1 минуту</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>кодировщик не продвигался 1 секунду</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>кодировщик не продвигался %n минуту</numerusform>
            <numerusform>кодировщик не продвигался %n минуты</numerusform>
            <numerusform>кодировщик не продвигался %n минут</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>кодировщик не продвигался %n секунду</numerusform>
            <numerusform>кодировщик не продвигался %n секунды</numerusform>
            <numerusform>кодировщик не продвигался %n секунд</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>у неё нет имени</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>это символическая ссылка</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>она принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>в неё могут записывать другие пользователи</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>её не удаётся создать: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>её не удаётся проверить: %1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>Системную папку %1 нельзя использовать: %2.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Это не обычный файл.</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>Файл короче %1 байт.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удаётся создать файл «%1». %2</translation>
    </message>
</context>
<context>
    <name>quorbit::Summary</name>
    <message>
        <source>%1 kbps, %2 Hz, %3</source>
        <translation>%1 кбит/с, %2 Гц, %3</translation>
    </message>
    <message>
        <source>MP3 Audio, %1</source>
        <translation>Звук MP3, %1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1, звук %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1, видео %2 кбит/с, %3 кадр/с, %4x%5, звук %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1, видео %2 кбит/с, %3 кадр/с, звук %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1, видео %2 кбит/с, %3x%4, звук %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1, видео %2 кбит/с, звук %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Остановка...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>Системную папку %1 нельзя использовать: её имя содержит двойную кавычку или перевод строки.</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>Папку программы %1 нельзя использовать: её имя содержит двойную кавычку или перевод строки.</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>Остановите преобразование перед выходом!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>Добавить исходное видео</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Видеофайлы Flash (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>Выбор папки вывода</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>Не удалось открыть страницы справки. Они находятся в %1 (или в help/ рядом с программой).</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>Не удалось открыть страницы справки. Они находятся в %1.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>Преобразовать FLV</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>Не удалось преобразовать %1 из %n файла FLV!</numerusform>
            <numerusform>Не удалось преобразовать %1 из %n файлов FLV!</numerusform>
            <numerusform>Не удалось преобразовать %1 из %n файлов FLV!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>Пропущено %1 из %n файла FLV: файл с таким именем существует и может быть неполным.</numerusform>
            <numerusform>Пропущено %1 из %n файлов FLV: файл с таким именем существует и может быть неполным.</numerusform>
            <numerusform>Пропущено %1 из %n файлов FLV: файл с таким именем существует и может быть неполным.</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>Все файлы FLV преобразованы!</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>Выберите файлы Flash FLV для преобразования</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>Файл FLV</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Добавить...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>Параметры вывода</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Папка вывода:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MPEG</source>
        <translation>MPEG</translation>
    </message>
    <message>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>Перезаписывать существующий файл (иначе пропускать)</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>Открыть папку вывода по завершении</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>Загрузки</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Папка вывода</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>Ход преобразования</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>Параметры формата вывода</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Формат вывода</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MPEG</source>
        <translation>MPEG</translation>
    </message>
    <message>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation>Параметры видео</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>Кодек:</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Битрейт:</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>Битрейт видео</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Кадр/с:</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Частота кадров</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>Размер кадра:</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Размер кадра</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>Параметры звука</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Битрейт звука</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Частота:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Каналы:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>Ширина и высота видео должны быть не меньше 10.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>skin::SkinFrame</name>
    <message>
        <source>Minimize</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Уменьшить</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>Не удалось прочитать файл темы!</translation>
    </message>
</context>
</TS>
