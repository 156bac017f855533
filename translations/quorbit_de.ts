<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>Bisher: %1
Verbleibend: wird geschätzt...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>Bisher: %1
Verbleibend: etwa %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 konvertiert, %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>quorbit anzeigen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 Datei konvertiert</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>%n Datei konvertiert</numerusform>
            <numerusform>%n Dateien konvertiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>1 Datei wird konvertiert</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>%n Datei wird konvertiert</numerusform>
            <numerusform>%n Dateien werden konvertiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Eigene...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4 (DivX/XviD-kompatibel)</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>Vollständig unkomprimiert</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>XviD-MPEG-4-Codec</translation>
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
        <translation>DVD - PAL Standard</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL Breitbild</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC Standard</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC Breitbild</translation>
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
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>quorbit::JobQueue</name>
    <message>
        <source>Failed to load: %1</source>
        <translation>Laden fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>sein Name enthält ein doppeltes Anführungszeichen oder einen Zeilenumbruch, die dem Encoder nicht übergeben werden können; benennen Sie die Datei um, um sie hinzuzufügen</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>Keine FLV-Datei hinzugefügt!</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>Der Ausgabeordner existiert nicht!</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>Der Name des Ausgabeordners kann nicht verwendet werden: Er enthält ein doppeltes Anführungszeichen oder einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>Ersetzt</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>die Quelle hat keinen Ton, daher gibt es nichts für eine MP3-Datei</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>die Quelle enthält nichts, was dieses Ausgabeformat aufnehmen kann</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>die Quelle ist kein Video, das der Encoder lesen kann, oder sie ist beschädigt</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>die Quelle kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>in den Ausgabeordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>die Quelldatei ist nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>der Ausgabeordner existiert nicht</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>die Quelle ist kürzer als eine Sekunde</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>der Encoder hat keine Dauer gefunden</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>der Encoder ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>der Encoder hat keine Ausgabe geschrieben</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>der Hintergrundprozess endete ohne Bericht</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>sein Nachrichtenfenster konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>der Name der Ausgabedatei ist für ihren Ordner zu lang</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>während der Konvertierung entstand eine Datei dieses Namens; sie wurde unverändert gelassen</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>eine Datei dieses Namens existiert und ist vielleicht unvollständig; zum erneuten Konvertieren „Überschreiben“ ankreuzen</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>der Encoder wurde durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>der Encoder endete mit Status %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>der Encoder kam %1 ms lang nicht voran</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>die Quelle antwortete %1 s lang nicht</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>am Namen der Ausgabedatei %1 steht eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>am Namen der Ausgabedatei %1 steht ein Ordner</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>die Ausgabedatei kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>der Hintergrundprozess konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1 (Encoder: %2)</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>das Vorschaubild %1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>der Auftrag konnte nicht an den Hintergrundprozess übergeben werden: %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>der Encoder kam 1 Minute lang nicht voran</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>der Encoder kam 1 Sekunde lang nicht voran</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>der Encoder kam %n Minute lang nicht voran</numerusform>
            <numerusform>der Encoder kam %n Minuten lang nicht voran</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>der Encoder kam %n Sekunde lang nicht voran</numerusform>
            <numerusform>der Encoder kam %n Sekunden lang nicht voran</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>er hat keinen Namen</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>er ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>er ist kein Ordner</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>er gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>andere Benutzer können hineinschreiben</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>er kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>er kann nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>Der Systemordner %1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>Die Datei ist kürzer als %1 Bytes.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
</context>
<context>
    <name>quorbit::Summary</name>
    <message>
        <source>%1 kbps, %2 Hz, %3</source>
        <translation>%1 kbps, %2 Hz, %3</translation>
    </message>
    <message>
        <source>MP3 Audio, %1</source>
        <translation>MP3-Audio, %1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1, Audio %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1, Video %2 kbps, %3 fps, %4x%5, Audio %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1, Video %2 kbps, %3 fps, Audio %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1, Video %2 kbps, %3x%4, Audio %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1, Video %2 kbps, Audio %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>Der Systemordner %1 kann nicht verwendet werden: Sein Name enthält ein doppeltes Anführungszeichen oder einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>Der Programmordner %1 kann nicht verwendet werden: Sein Name enthält ein doppeltes Anführungszeichen oder einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>Bitte halten Sie die Konvertierung vor dem Beenden an!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>Quellvideo hinzufügen</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Flash-Videodateien (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>Die Hilfeseiten konnten nicht geöffnet werden. Sie liegen in %1 (oder in help/ neben dem Programm).</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>Die Hilfeseiten konnten nicht geöffnet werden. Sie liegen in %1.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>FLV-Dateien konvertieren</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>%1 von %n FLV-Datei konnte nicht konvertiert werden!</numerusform>
            <numerusform>%1 von %n FLV-Dateien konnten nicht konvertiert werden!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>%1 von %n FLV-Datei wurde übersprungen: Eine Datei dieses Namens existiert und ist vielleicht unvollständig.</numerusform>
            <numerusform>%1 von %n FLV-Dateien wurden übersprungen: Eine Datei dieses Namens existiert und ist vielleicht unvollständig.</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>Alle FLV-Dateien wurden konvertiert!</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>Flash-FLV-Dateien zum Konvertieren auswählen</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>FLV-Datei</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>Ausgabeoptionen</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Ausgabeformat:</translation>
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
        <translation>Erweitert...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>Vorhandene Ausgabedatei überschreiben (sonst überspringen)</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>Ausgabeordner nach Abschluss öffnen</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>Konvertierungsfortschritt</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>Einstellungen des Ausgabeformats</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Ausgabeformat</translation>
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
        <translation>Videooptionen</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>Video-Bitrate</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>Audiooptionen</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Audio-Bitrate</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frequenz:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>Breite und Höhe des Videos dürfen nicht kleiner als 10 sein.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>skin::SkinFrame</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>Die Designdatei konnte nicht gelesen werden!</translation>
    </message>
</context>
</TS>
