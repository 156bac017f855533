<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>Temps écoulé&#xa0;: %1
Temps restant&#xa0;: estimation...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>Temps écoulé&#xa0;: %1
Temps restant&#xa0;: environ %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 converti(s), %2 en échec</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>Afficher quorbit</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 fichier converti</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>%n fichier converti</numerusform>
            <numerusform>%n fichiers convertis</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Conversion de 1 fichier</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Conversion de %n fichier</numerusform>
            <numerusform>Conversion de %n fichiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Non disponible</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4 (compatible DivX/XviD)</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>Sans compression</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>Codec XviD MPEG-4</translation>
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
        <translation>DVD - PAL standard</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL grand écran</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC standard</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC grand écran</translation>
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
        <translation>%1 i/s</translation>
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
        <translation>Échec du chargement&#xa0;: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>son nom contient un guillemet double ou un saut de ligne, qui ne peut pas être transmis à l&apos;encodeur ; renommez le fichier pour l&apos;ajouter</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>Aucun fichier FLV ajouté&#xa0;!</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>Le dossier de sortie n&apos;existe pas&#xa0;!</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>Le nom du dossier de sortie est inutilisable&#xa0;: il contient un guillemet double ou un saut de ligne.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>Remplacé</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>la source n&apos;a pas de son : il n&apos;y a rien à mettre dans un MP3</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>la source ne contient rien que ce type de sortie puisse accueillir</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>la source n&apos;est pas une vidéo lisible par l&apos;encodeur, ou elle est endommagée</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>la source est illisible</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>impossible d&apos;écrire dans le dossier de sortie</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>le fichier source n&apos;existe plus</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>le dossier de sortie n&apos;existe pas</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>la source dure moins d&apos;une seconde</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>l&apos;encodeur n&apos;a trouvé aucune durée</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>l&apos;encodeur a échoué</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>l&apos;encodeur n&apos;a rien écrit</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>le processus d&apos;arrière-plan s&apos;est arrêté sans rapport</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>sa fenêtre de messages n&apos;a pas pu être ouverte</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>le nom du fichier de sortie est trop long pour son dossier</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>un fichier de ce nom a été créé pendant la conversion ; il a été laissé tel quel</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>un fichier de ce nom existe et est peut-être incomplet ; cochez l&apos;option de remplacement pour le convertir à nouveau</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>l&apos;encodeur a été arrêté par le signal %1</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>l&apos;encodeur s&apos;est terminé avec le code %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>l&apos;encodeur n&apos;a pas progressé pendant %1 ms</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>la source n&apos;a pas répondu pendant %1 s</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>un lien symbolique porte le nom du fichier de sortie %1</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>un dossier porte le nom du fichier de sortie %1</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>impossible de créer le fichier de sortie : %1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>impossible de lancer le processus d&apos;arrière-plan : %1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1 (encodeur : %2)</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>la miniature %1 n&apos;a pas pu être créée : %2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>la tâche n&apos;a pas pu être transmise au processus d&apos;arrière-plan : %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>l&apos;encodeur n&apos;a pas progressé pendant 1 minute</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>l&apos;encodeur n&apos;a pas progressé pendant 1 seconde</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>l&apos;encodeur n&apos;a pas progressé pendant %n minute</numerusform>
            <numerusform>l&apos;encodeur n&apos;a pas progressé pendant %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>l&apos;encodeur n&apos;a pas progressé pendant %n seconde</numerusform>
            <numerusform>l&apos;encodeur n&apos;a pas progressé pendant %n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>il n’a pas de nom</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>c’est un lien symbolique</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>ce n’est pas un dossier</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>il appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>d’autres utilisateurs peuvent y écrire</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>il ne peut pas être créé : %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>il ne peut pas être examiné : %1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>Le dossier système %1 ne peut pas être utilisé : %2.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>Le fichier fait moins de %1 octets.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d’ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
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
        <translation>Audio MP3, %1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1, audio %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1, vidéo %2 kbps, %3 i/s, %4x%5, audio %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1, vidéo %2 kbps, %3 i/s, audio %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1, vidéo %2 kbps, %3x%4, audio %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1, vidéo %2 kbps, audio %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>Le dossier système %1 est inutilisable&#xa0;: son nom contient un guillemet double ou un saut de ligne.</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>Le dossier du programme %1 est inutilisable&#xa0;: son nom contient un guillemet double ou un saut de ligne.</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>Arrêtez la conversion avant de quitter&#xa0;!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>Ajouter une vidéo source</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Fichiers vidéo Flash (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>Impossible d&apos;ouvrir les pages d&apos;aide. Elles se trouvent dans %1 (ou dans help/ à côté du programme).</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>Impossible d&apos;ouvrir les pages d&apos;aide. Elles se trouvent dans %1.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>Convertir les FLV</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>%1 fichier FLV sur %n n&apos;a pas pu être converti&#xa0;!</numerusform>
            <numerusform>%1 fichiers FLV sur %n n&apos;ont pas pu être convertis&#xa0;!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>%1 fichier FLV sur %n a été ignoré&#xa0;: un fichier de ce nom existe et est peut-être incomplet.</numerusform>
            <numerusform>%1 fichiers FLV sur %n ont été ignorés&#xa0;: un fichier de ce nom existe et est peut-être incomplet.</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>Tous les fichiers FLV ont été convertis&#xa0;!</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>Choisissez les fichiers Flash FLV à convertir</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>Fichier FLV</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Ajouter...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>Options de sortie</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Format&#xa0;:</translation>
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
        <translation>Avancé...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>Remplacer un fichier de sortie existant (sinon l&apos;ignorer)</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>Ouvrir le dossier de sortie à la fin</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Aide en ligne</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>Progression de la conversion</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>Réglages du format de sortie</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Format de sortie</translation>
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
        <translation>Options vidéo</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>Codec&#xa0;:</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Débit&#xa0;:</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>Débit vidéo</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Images/s&#xa0;:</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Images par seconde</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>Taille&#xa0;:</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Taille d&apos;image</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur&#xa0;:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>Options audio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Débit audio</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Fréq.&#xa0;:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canaux&#xa0;:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canaux</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>La largeur et la hauteur de la vidéo doivent être d&apos;au moins 10.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>skin::SkinFrame</name>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Diminuer</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>Impossible de lire le fichier de thème&#xa0;!</translation>
    </message>
</context>
</TS>
